#pragma once

#include <QString>

class QQuickItem;

// The two events of the reservation session. The rate-shop screen raises
// NEW_RESERVATION_STARTED each time it sends a rate shop; the search form (on every
// activation) and the booking details (after a new booking) raise NEW_RESERVATION_COMPLETED.
// Both are raised bubbling from the screen, so that they reach the application object:
//     NewReservationEvent::raise(this, NewReservationEvent::NEW_RESERVATION_STARTED);
class NewReservationEvent {
public:
    static inline const QString NEW_RESERVATION_STARTED = QStringLiteral("newReservationStarted");
    static inline const QString NEW_RESERVATION_COMPLETED = QStringLiteral("newReservationCompleted");

    explicit NewReservationEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : m_type(type), m_bubbles(bubbles), m_cancelable(cancelable)
    {
    }

    QString type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    // Raises the event, bubbling, from a screen or an item inside one; false when `from`
    // belongs to no screen.
    static bool raise(const QQuickItem* from, const QString& type);

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
};
