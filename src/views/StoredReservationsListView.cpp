#include "views/StoredReservationsListView.h"

#include "core/app/ReservationDetailsData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/DPIUtil.h"

StoredReservationsListView::StoredReservationsListView(const QString& title, QQuickItem* parent)
    : QuorvelView(parent), m_title(title)
{
}

qreal StoredReservationsListView::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

StoredReservationList* StoredReservationsListView::reservations() const
{
    MyReservationsPresentor* p = model();
    return p ? p->releventReservations() : nullptr;
}

QString StoredReservationsListView::currentState() const
{
    MyReservationsPresentor* p = model();
    return p && p->state() == BaseViewPresentor::LOADING ? BaseViewPresentor::LOADING : BaseViewPresentor::DEFAULT;
}

bool StoredReservationsListView::emptyTextVisible() const
{
    StoredReservationList* list = reservations();
    // A null list, as before the presenter has built one, shows no text; only an existing list
    // with count 0 does, and not while loading.
    return currentState() == BaseViewPresentor::DEFAULT && list && list->count() == 0;
}

QString StoredReservationsListView::emptyText() const
{
    MyReservationsPresentor* p = model();
    const bool anyStored = p && p->reservations() && p->reservations()->count() > 0;
    // With 3 stored reservations and a search that matches none, the text is NO_MATCH_TEXT; with
    // nothing stored it is NO_RESERVATIONS_TEXT even during a search.
    return anyStored && isSearching() ? NO_MATCH_TEXT : NO_RESERVATIONS_TEXT;
}

void StoredReservationsListView::onCreationComplete()
{
    QuorvelView::onCreationComplete();
    connect(this, &QuorvelView::bubbled, this, &StoredReservationsListView::onBubbled);
}

void StoredReservationsListView::onActivate()
{
    auto* p = new MyReservationsPresentor(this);
    setPresenter(p);
    connect(p, &BaseViewPresentor::stateChanged, this, [this] {
        emit currentStateChanged();
        emit emptyTextChanged();
    });
    connect(p, &MyReservationsPresentor::releventReservationsChanged, this, [this, p] {
        // The presenter may announce the same list again; the unique connection keeps its count
        // changes from being signalled twice.
        if (StoredReservationList* list = p->releventReservations())
            connect(list, &StoredReservationList::countChanged, this, &StoredReservationsListView::emptyTextChanged,
                    Qt::UniqueConnection);
        emit reservationsChanged();
        emit emptyTextChanged();
    });
    emit reservationsChanged();
    emit currentStateChanged();
    emit emptyTextChanged();
    // Loading comes last, so that signals raised during the load already find their handlers.
    p->loadAllReservations();
}

void StoredReservationsListView::onDeactivate()
{
    if (MyReservationsPresentor* p = model())
        p->cleanUp();
}

void StoredReservationsListView::addReservation()
{
    if (navigator())
        navigator()->pushView(QStringLiteral("AddExistingReservationView"));
}

void StoredReservationsListView::openReservation(int row)
{
    StoredReservationList* list = reservations();
    StoredReservationItem* item = list ? list->at(row) : nullptr;
    if (!item || !navigator())
        return;
    beforeOpening();
    auto* data = new ReservationDetailsData(this);
    data->setReservation(item->xml());
    if (opensForModifying())
        data->setIsModifying(true);
    navigator()->pushView(QStringLiteral("ReservationDetailsView"), data);
}

void StoredReservationsListView::onBubbled(const QString& type, const QVariant& detail)
{
    if (type == DeleteableItemRendererEvent::DELETE_SELECTED && detail.canConvert<DeleteableItemRendererEvent>())
        deleteSelected(detail.value<DeleteableItemRendererEvent>());
}

void StoredReservationsListView::deleteSelected(const DeleteableItemRendererEvent& event)
{
    MyReservationsPresentor* p = model();
    StoredReservationList* shown = reservations();
    auto* item = qobject_cast<StoredReservationItem*>(event.data().value<QObject*>());
    // Only an item that is in the shown list right now is deleted, so a repeated event for the
    // same row does nothing.
    if (!p || !shown || !item || shown->indexOf(item) < 0)
        return;
    shown->remove(item);
    // The shown and the full list can be one object; the item is then already gone and is not
    // removed a second time.
    if (StoredReservationList* all = p->reservations(); all && all != shown)
        all->remove(item);
    p->removeReservation(item->xml());
    emit emptyTextChanged();
}

MyReservationsView::MyReservationsView(QQuickItem* parent) : StoredReservationsListView(TITLE, parent) {}
