/*
 * Narrows a list of stored reservations as the user types. A change in the bound search box leads
 * to search(), which records the event and then puts either a freshly filtered list or the full
 * one into the presenter as its relevant list. No search flag is kept: isSearching() compares
 * those two list pointers.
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
    // The old box must be cut off first, or its changes would still start searches that read the
    // new box's text.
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

void ModifyCancelReservationsView::beforeOpening() { AppTrackingUtils::trackPageView(this, OPEN_PAGE_VIEW); }

bool ModifyCancelReservationsView::isSearching() const
{
    MyReservationsPresentor* p = model();
    // This compares identity, not content, so a filtered list that happens to hold all the items
    // still counts as a search.
    return p && p->releventReservations() != p->reservations();
}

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
    const QString needle = typed.trimmed().toLower();
    AppTrackingUtils::trackEvent(this, QStringLiteral("Reservations"), QStringLiteral("Search"), needle, 0);
    MyReservationsPresentor* p = model();
    if (!p)
        return;
    // The length is taken after trimming: " a " has size 1 and brings back the full list.
    if (needle.size() >= 2) {
        if (!p->reservations())
            return;
        p->setReleventReservations(new StoredReservationList(matching(p->reservations()->items(), needle), p));
    } else {
        // Setting the very same pointer, not a copy, is what makes isSearching() false again.
        p->setReleventReservations(p->reservations());
    }
    emit emptyTextChanged();
}
