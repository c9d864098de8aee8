/*
 * Joins two sources that arrive independently, the location list and the stored rows, into one
 * list of display items. Each source has a handler that checks for the other, so whichever comes
 * second triggers constructReservationsList. Every build creates a new full list, shows it in both
 * properties and releases the earlier lists afterwards. A narrowed list set from outside therefore
 * lasts only until the next build.
 */
#include "viewpresentors/MyReservationsPresentor.h"

#include "core/sql/SQLManager.h"
#include "core/util/StaticStore.h"
#include "utils/IcuDateFormat.h"
#include "utils/ServiceDates.h"
#include "viewpresentors/LocationViewPresentor.h"

namespace {

// The stored text as its Reservation element; a text of several elements gives its first; a
// text that is not XML gives a null element.
XmlElement storedElement(const QString& text)
{
    // A text with several top-level elements is not one XML document, so the failure here is
    // expected and leads to the list parse below.
    try {
        return XmlElement::parse(text);
    } catch (const XmlParseError&) {
    }
    try {
        const QList<XmlElement> list = XmlElement::parseList(text);
        return list.isEmpty() ? XmlElement() : list.first();
    } catch (const XmlParseError&) {
    }
    return {};
}

} // namespace

MyReservationsPresentor::MyReservationsPresentor(QObject* parent) : BaseViewPresentor(parent)
{
    m_locations = new LocationViewPresentor(this);
    // Connected before the list is set, because setLocationsData emits inside the call and a later
    // connection would miss it.
    connect(m_locations, &LocationViewPresentor::locationsLoaded, this, &MyReservationsPresentor::onLocationsLoaded);
    if (const auto stored = StaticStore::locationsData())
        m_locations->setLocationsData(*stored);
    else
        m_locations->loadAllLocations();
    // Only now: the stored location list above built nothing.
    m_database = SQLManager::getInstance();
    if (m_database)
        connect(m_database, &SQLManager::complete, this, &MyReservationsPresentor::onDatabaseComplete);
}

QString MyReservationsPresentor::dateTimeText(const QString& storedDate)
{
    const ServiceDates::Reading reading = ServiceDates::read(storedDate);
    if (!reading.isValid())
        return storedDate;
    // Only the time part is lower-cased: "9:30 AM" becomes "9:30 am", while "Wed, March 5, 2014"
    // keeps its capitals.
    return IcuDateFormat::format(reading.dateTime, QStringLiteral("EEE, MMMM d, yyyy")) + QStringLiteral(", ")
           + IcuDateFormat::format(reading.dateTime, QStringLiteral("h:mm a")).toLower();
}

QString MyReservationsPresentor::titleText(const QString& locationName, const QString& code)
{
    // With the name "Airport" and the code "ABC" this gives "Airport (ABC)"; a code that matches
    // no location has an empty name and gives " (ABC)".
    return locationName + QStringLiteral(" (") + code + QStringLiteral(")");
}

void MyReservationsPresentor::loadAllReservations()
{
    setState(LOADING);
    if (m_database)
        m_database->getReservations();
}

void MyReservationsPresentor::removeReservation(const XmlElement& reservation)
{
    // The record carries a null element because the rows are selected by the code alone.
    if (m_database)
        m_database->removeItem(ReservationRecord(XmlElement(), reservation.attribute(QStringLiteral("ConfirmationNumber"))));
}

void MyReservationsPresentor::setReleventReservations(StoredReservationList* list)
{
    if (m_relevent == list)
        return;
    // A narrowed list that is replaced is shown nowhere any more.
    StoredReservationList* old = m_relevent;
    // The new list is in place and announced before the old one is released, and deleteLater waits
    // for the event loop, so views can let go of the old list first. The full list is spared
    // below, since m_reservations still holds it.
    m_relevent = list;
    emit releventReservationsChanged();
    if (old && old != m_reservations)
        old->deleteLater();
}

void MyReservationsPresentor::onDatabaseComplete()
{
    // A result that comes before the locations is not lost: onLocationsLoaded finds it in the
    // database later.
    if (m_locations->locationsData())
        constructReservationsList();
}

void MyReservationsPresentor::onLocationsLoaded()
{
    if (m_database && m_database->hasArrayCollection())
        constructReservationsList();
}

// Needs a live database, which both callers ensure: one runs on its signal, the other tests the
// pointer. It replaces both lists even when no row can be read, so the result may be an empty
// list, not null.
void MyReservationsPresentor::constructReservationsList()
{
    QList<StoredReservationItem*> items;
    for (const ReservationRow& row : m_database->rows()) {
        const XmlElement xml = storedElement(row.reservation);
        // A row that is not XML has nothing to show or open.
        if (xml.isNull())
            continue;
        const QString pickupCode = xml.attribute(QStringLiteral("PkupLoc"));
        const QString title = titleText(m_locations->getLocationNameByCode(pickupCode), pickupCode);
        // Two lines, for example "Wed, March 5, 2014, 9:30 am" and, below it, "Fri, March 7, 2014,
        // 5:00 pm, 12345", where 12345 is the row's code, not an attribute of the XML.
        const QString message = dateTimeText(xml.attribute(QStringLiteral("PkupDate"))) + QStringLiteral("\n")
                                + dateTimeText(xml.attribute(QStringLiteral("RetDate"))) + QStringLiteral(", ")
                                + row.code;
        items.append(new StoredReservationItem(title, message, xml));
    }
    auto* built = new StoredReservationList(items, this);
    // The items belong to the full list they were built for.
    for (StoredReservationItem* item : items)
        item->setParent(built);
    StoredReservationList* oldFull = m_reservations;
    StoredReservationList* oldShown = m_relevent;
    // Both pointers change before either signal goes out, so a listener never sees the new full
    // list beside an old shown one.
    m_reservations = built;
    m_relevent = built;
    emit reservationsChanged();
    emit releventReservationsChanged();
    setState(DEFAULT);
    // Earlier lists go once nothing shows them any more.
    if (oldFull)
        oldFull->deleteLater();
    // Before any narrowing both pointers name the same list, which is already released above; only
    // a separate narrowed list needs its own release.
    if (oldShown && oldShown != oldFull)
        oldShown->deleteLater();
}
