#pragma once

#include "platform/xml/XmlElement.h"

#include <QPointer>
#include <QString>

class QObject;
class QQuickItem;

// What a call that changes a reservation does with its outcome when the screen that sent it
// is gone (Back) or not shown (another tab) by the time the reply comes. The outcome is never
// dropped: it is told in an alert over the application, on whatever screen the customer is,
// and the screens that show the reservation are right when next seen (the stored lists read
// the table again; the details and modify screens take the modified reservation from their
// data object). A booking left while pending goes through LateBookingNotice, which builds on
// this.
namespace LateOutcome {

// The titles of these alerts: they name the reservation, since the screen that asked is gone.
QString modifyTitle(const QString& confirmationNumber);
QString cancelTitle(const QString& confirmationNumber);

// The application's item above `object` (the top-most item made by QML), where such an alert
// opens. Taken when the call is sent, while its screen is still there.
QQuickItem* anchorOf(QObject* object);

// An alert over the application; nothing when the application has gone meanwhile.
void tell(const QPointer<QQuickItem>& anchor, const QString& title, const QString& text);

// Asks the database for every stored row again. Its queue runs statements in the order asked
// for, so the query runs after every write asked for so far, and each stored-reservation list
// on screen is built again from its result.
void rereadStoredLists();

// A modification of `reservation` has been stored: every reservation-details data object on
// the application's stacks that holds the reservation of that confirmation number takes a
// copy of it (the details and modify screens follow their data object), the lists read the
// table again, and the customer is told "Your reservation has been modified.".
void modified(const QPointer<QQuickItem>& anchor, const XmlElement& reservation);

// The cancellation of that reservation has been stored (its row deleted): the lists read the
// table again, and the customer is told "Your reservation has been cancelled.".
void cancelled(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber);

// A modification or cancellation that failed: the message the screen would have shown.
void modifyFailed(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber, const QString& message);
void cancelFailed(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber, const QString& message);

} // namespace LateOutcome
