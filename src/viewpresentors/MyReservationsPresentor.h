#pragma once

#include "viewpresentors/BaseViewPresentor.h"
#include "viewpresentors/StoredReservationItem.h"

#include <QPointer>

class LocationViewPresentor;
class SQLManager;

// The stored reservations as list items, for the two stored-reservation lists and for the
// add screen's duplicate check. Each item's title names the pick-up location (looked up in
// the location list); its message holds the pick-up and return date-times and the
// confirmation number.
//
// The list is built whenever the database reports a query result while the location list is
// held, and whenever the location list arrives while the database holds a result; every
// query result reaches every live presenter, so a query of another screen rebuilds this
// list too. State: "loading" while loading, "default" once a list is built; never "error".
class MyReservationsPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(StoredReservationList* reservations READ reservations NOTIFY reservationsChanged)
    Q_PROPERTY(StoredReservationList* releventReservations READ releventReservations WRITE setReleventReservations
                   NOTIFY releventReservationsChanged)
public:
    // Takes the location list from the process-wide store (or requests it), then the database.
    explicit MyReservationsPresentor(QObject* parent = nullptr);

    // The date-time text of a stored PkupDate or RetDate: "Wed, March 5, 2014, 9:30 am". A
    // text that cannot be read as a date is shown as it stands.
    static QString dateTimeText(const QString& storedDate);
    // The title of a stored reservation: the location's name, " (", the code and ")".
    static QString titleText(const QString& locationName, const QString& code);

    // "loading", then the query for every stored row.
    Q_INVOKABLE void loadAllReservations();
    // Deletes every stored row whose code is the reservation's ConfirmationNumber; neither
    // list nor the state changes.
    void removeReservation(const XmlElement& reservation);
    // Called when a list screen stops being shown; releases nothing.
    Q_INVOKABLE void cleanUp() {}

    // Null until the first build.
    StoredReservationList* reservations() const { return m_reservations; }
    StoredReservationList* releventReservations() const { return m_relevent; }
    void setReleventReservations(StoredReservationList* list);

    LocationViewPresentor* locationPresenter() const { return m_locations; }

signals:
    void reservationsChanged();
    void releventReservationsChanged();

private:
    void constructReservationsList();
    void onDatabaseComplete();
    void onLocationsLoaded();

    LocationViewPresentor* m_locations = nullptr;
    QPointer<SQLManager> m_database;
    QPointer<StoredReservationList> m_reservations;
    QPointer<StoredReservationList> m_relevent;
};
