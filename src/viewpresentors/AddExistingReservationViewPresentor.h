#pragma once

#include "platform/xml/XmlElement.h"
#include "viewpresentors/BaseViewPresentor.h"

// Fetches one reservation by confirmation number and last name ("get") and stores it in the
// reservations database. The confirmation screen uses it for every new booking, the
// add-existing screen for a reservation made elsewhere.
//
// The request's handlers belong to the request, not to this presenter or its screen: a reply
// that arrives after the screen (and with it this presenter) is gone is still stored, without
// an alert, and the stored lists on screen read the table again behind the insert, so they
// show it. While the presenter lives it reports "ready" once the row is stored.
class AddExistingReservationViewPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(QString readyMessage READ readyMessage NOTIFY readyMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(XmlElement currentAddedReservationXml READ currentAddedReservationXml NOTIFY
                   currentAddedReservationXmlChanged)
public:
    static inline const QString LOADED_MESSAGE = QStringLiteral("Reservation was sucessfully loaded!");
    static inline const QString TRY_AGAIN_MESSAGE = QStringLiteral("Error, please try again!");

    explicit AddExistingReservationViewPresentor(QObject* parent = nullptr);

    QString readyMessage() const { return _readyMessage; }
    QString errorMessage() const { return _errorMessage; }
    // The reservation stored by the last successful fetch; null before.
    XmlElement currentAddedReservationXml() const { return _currentAddedReservationXml; }

    // Sends "get" with the number and name exactly as given. On an "ok" reply the first
    // Reservation is stored (a second row when the number is stored already); "ready" follows
    // when the row is in the database. A reply without a Reservation, and a failed insert,
    // end in "error" with "Error, please try again!"; a refusal ends in "error" with its msg.
    Q_INVOKABLE void addExistingReservation(const QString& confirmationNumber, const QString& lastName);

signals:
    void readyMessageChanged();
    void errorMessageChanged();
    void currentAddedReservationXmlChanged();

private:
    void setReadyMessage(const QString& message);
    void setErrorMessage(const QString& message);
    void fail(const QString& message);
    void stored(const XmlElement& reservation);

    QString _readyMessage;
    QString _errorMessage;
    XmlElement _currentAddedReservationXml;
};
