/*
 * Raises reservation events by handing them to QuorvelView's bubbling.
 */
#include "events/NewReservationEvent.h"

#include "views/QuorvelView.h"

bool NewReservationEvent::raise(const QQuickItem* from, const QString& type) { return QuorvelView::bubble(from, type); }
