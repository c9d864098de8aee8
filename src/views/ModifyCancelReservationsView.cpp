/*
 * Narrows the stored reservations as the customer types, and tracks the page, the searches and the
 * rows opened. A change of the search box reaches search, which gives the presenter either a
 * filtered list made by matching or its full list again. m_narrowing remembers the text in force,
 * so that the handler set in onActivate can filter anew when the presenter's list is replaced.
 */
#include "views/ModifyCancelReservationsView.h"

#include "platform/analytics/PageBeacon.h"
#include "utils/AppTrackingUtils.h"

ModifyCancelReservationsView::ModifyCancelReservationsView(QQuickItem* parent)
    : StoredReservationsListView(TITLE, parent)
{
}

void ModifyCancelReservationsView::setSearchBox(SearchInput* box)
{
    if (m_searchBox == box)
        return;
    disconnect(m_searchConnection);
    m_searchBox = box;
    if (box)
        m_searchConnection = connect(box, &SearchInput::change, this, [this] { search(m_searchBox->text()); });
    emit searchBoxChanged();
}

void ModifyCancelReservationsView::onCreationComplete()
{
    StoredReservationsListView::onCreationComplete();
    _appTracking->setPage(PAGE_NAME);
    _appTracking->setSendOnLoad(true);
}

void ModifyCancelReservationsView::onActivate()
{
    StoredReservationsListView::onActivate();
    // The list is built again while it shows when a late outcome has changed the table: a
    // search that narrows it keeps narrowing the new list (a text typed before the first
    // list was built narrows nothing, as before).
    if (MyReservationsPresentor* p = model())
        connect(p, &MyReservationsPresentor::reservationsChanged, this, [this, p] {
            // m_narrowing was trimmed and lower-cased by search, so it can go to matching as it
            // is.
            if (m_narrowing.size() >= 2 && p->reservations())
                p->setReleventReservations(new StoredReservationList(matching(p->reservations()->items(), m_narrowing), p));
        });
}

void ModifyCancelReservationsView::beforeOpening() { AppTrackingUtils::trackPageView(this, OPEN_PAGE_VIEW); }

bool ModifyCancelReservationsView::isSearching() const
{
    MyReservationsPresentor* p = model();
    // Compares the list objects, not their contents: a search that happens to match all items
    // still counts as searching.
    return p && p->releventReservations() != p->reservations();
}

// `needle` has to be in lower case already, since just the attributes are lowered here: "Smith"
// would match nothing.
QList<StoredReservationItem*> ModifyCancelReservationsView::matching(const QList<StoredReservationItem*>& all,
                                                                     const QString& needle)
{
    QList<StoredReservationItem*> out;
    for (StoredReservationItem* item : all) {
        if (!item)
            continue;
        const XmlElement xml = item->xml();
        if (xml.attribute(QStringLiteral("ConfirmationNumber")).toLower().contains(needle)
            || xml.attribute(QStringLiteral("LName")).toLower().contains(needle))
            out.append(item);
    }
    return out;
}

void ModifyCancelReservationsView::search(const QString& typed)
{
    // " Sm " becomes "sm" and narrows the list; " s " becomes "s", is too short, and brings the
    // whole list back.
    const QString needle = typed.trimmed().toLower();
    // Sent before the checks below, so texts too short to narrow are tracked too.
    AppTrackingUtils::trackEvent(this, QStringLiteral("Reservations"), QStringLiteral("Search"), needle, 0);
    MyReservationsPresentor* p = model();
    if (!p)
        return;
    if (needle.size() >= 2) {
        if (!p->reservations())
            return;
        // Set after the check for a list, so that a text typed too early is not applied later.
        m_narrowing = needle;
        p->setReleventReservations(new StoredReservationList(matching(p->reservations()->items(), needle), p));
    } else {
        m_narrowing.clear();
        p->setReleventReservations(p->reservations());
    }
    emit emptyTextChanged();
}
