#pragma once

#include "platform/xml/XmlElement.h"
#include "viewpresentors/CommonReservationPresentor.h"

// The presenter of a stored reservation's details: it refreshes the reservation from the
// rental service ("get"), cancels it ("cancel") or removes it from the device, and keeps the
// stored row in step. The modify screen uses its inherited rate shop.
//
// The handlers of "get" and "cancel" belong to the request: a reply that arrives after the
// screen (and this presenter) is gone still rewrites or deletes the stored row. A refresh is
// not told; a cancellation's outcome is, over whatever screen shows, and the stored lists on
// screen read the table again (LateOutcome).
class ModifyReservationDetailsViewPresentor : public CommonReservationPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(XmlElement currentUpdatedReservationXml READ currentUpdatedReservationXml NOTIFY
                   currentUpdatedReservationXmlChanged)
public:
    static inline const QString TRY_AGAIN_MESSAGE = QStringLiteral("Error, please try again!");
    static inline const QString CANCELLED_MESSAGE = QStringLiteral("Your reservation has been cancelled.");
    static inline const QString REMOVED_MESSAGE = QStringLiteral("Your reservation has been removed.");

    explicit ModifyReservationDetailsViewPresentor(QObject* parent = nullptr);

    // The Reservation of the last successful refresh; null until one succeeds.
    XmlElement currentUpdatedReservationXml() const { return _currentUpdatedReservationXml; }

    // "get" with the reservation's ConfirmationNumber and LName. "ok": the reply's first
    // Reservation becomes currentUpdatedReservationXml, its stored row is rewritten, state
    // "default". A refusal: errorMessage from the reply (or the try-again text), "error". An
    // "ok" reply without a Reservation counts as a refusal without message. No reply: nothing.
    void getReservation(const XmlElement& reservation);
    // "cancel". "ok": the row of the reply's confirmation number is deleted, readyMessage
    // "Your reservation has been cancelled.", "ready". A refusal: the reply's msg, "error".
    // No reply: the modify failure text, "error".
    void cancelReservation(const XmlElement& reservation);
    // Deletes the stored row of the reservation's ConfirmationNumber at once (no request),
    // then readyMessage "Your reservation has been removed." and "ready". A reservation without
    // a confirmation number changes nothing.
    void removeReservation(const XmlElement& reservation);

signals:
    void currentUpdatedReservationXmlChanged();

private:
    void refreshed(const XmlElement& reservation);

    XmlElement _currentUpdatedReservationXml;
};
