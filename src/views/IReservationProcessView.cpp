/*
 * Finds the booking-step interface of a screen through a run-time cast.
 */
#include "views/IReservationProcessView.h"

#include <QObject>

IReservationProcessView* IReservationProcessView::of(QObject* view) { return dynamic_cast<IReservationProcessView*>(view); }
