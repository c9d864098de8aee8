/*
 * Narrows the list of deals by place: the typed text is matched against the location elements, the
 * codes of the matching locations go to the deals presenter, and its collection is refreshed. Each
 * activation replaces the deals presenter and the location presenter, and a search needs both. The
 * deals presenter's signals are passed on only while it is the current one. A chosen row leaves
 * the screen through a LocationHolder pushed to the picker.
 */
#include "views/DealsView.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/SearchInput.h"
#include "core/util/StaticStore.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/analytics/PageViewTracker.h"
#include "platform/foundation/DPIUtil.h"
#include "utils/AppTrackingUtils.h"
#include "viewpresentors/DealsPresentor.h"
#include "viewpresentors/PickLocationViewPresentor.h"
#include "views/LocationScreen.h"

DealsView::DealsView(QQuickItem* parent) : QuorvelView(parent) {}

qreal DealsView::unit() { return LocationScreen::unit(); }

QString DealsView::headerSource() { return DPIUtil::imageSource(QStringLiteral("deals"), QStringLiteral("dealsTitleBg"), {160, 320}); }

DealsPresentor* DealsView::model() const { return presenterAs<DealsPresentor>(); }

DealCollection* DealsView::deals() const
{
    const DealsPresentor* m = model();
    return m ? m->deals() : nullptr;
}

void DealsView::setSearchBox(SearchInput* box)
{
    if (m_searchBox == box)
        return;
    // The stored handle cuts just this one connection; before the first box it is empty and
    // disconnect does nothing.
    disconnect(m_searchConnection);
    m_searchBox = box;
    if (box)
        m_searchConnection = connect(box, &SearchInput::change, this, &DealsView::searchInput_changeHandler);
    emit searchBoxChanged();
}

void DealsView::onCreationComplete()
{
    QuorvelView::onCreationComplete();
    // Page name and props 1 to 3 from the name: "qrn-m", then its first two and three parts.
    _appTracking->setPage(QStringLiteral("qrn-m:specials:home"));
    _appTracking->setSendOnLoad(true);
}

void DealsView::onActivate()
{
    if (m_tracker)
        m_tracker->deleteLater();
    m_tracker = AppTrackingUtils::trackPageView(this, PAGE_VIEW);

    auto* model = new DealsPresentor;
    setPresenter(model);
    // Only this activation's presenter reaches the screen; a late reply of an earlier one
    // updates that presenter alone.
    connect(model, &DealsPresentor::dealsChanged, this, [this, model] {
        if (this->model() == model)
            emit dealsChanged();
    });
    connect(model, &BaseViewPresentor::stateChanged, this, [this, model] {
        if (this->model() == model)
            updateCurrentState();
    });
    // Announced before any reply, because deals() already answers from the new presenter and a
    // binding would otherwise keep the old collection.
    emit dealsChanged();
    // Called after the handlers are connected, so that a state change made during the call reaches
    // the screen.
    model->loadAllDeals();

    if (m_locationModel)
        m_locationModel->deleteLater();
    m_locationModel = new PickLocationViewPresentor(this);
    // A stored list is used even when it is empty; only a missing one is asked for.
    if (const std::optional<QList<XmlElement>> stored = StaticStore::locationsData())
        m_locationModel->setLocationsData(*stored);
    else
        m_locationModel->loadAllLocations();
}

void DealsView::searchInput_changeHandler()
{
    DealsPresentor* m = model();
    if (!m)
        return;
    // Trimming comes before the length test: " Bos " becomes "bos" and is searched, while "bo "
    // counts two characters and is not.
    const QString text = (m_searchBox ? m_searchBox->text() : QString()).trimmed().toLower();
    m->setSearchString(text);
    // The codes of the previous search are dropped first, so a text cut back to two characters
    // refreshes with none.
    m->setMatchingLocCodes({});
    if (text.size() >= 3) {
        const std::optional<QList<XmlElement>> list = m_locationModel ? m_locationModel->locationsData() : std::nullopt;
        // Without a location list the shown deals stay as they are.
        if (!list)
            return;
        QStringList codes;
        for (const XmlElement& loc : PickLocationViewPresentor::locElements(*list))
            for (const QString& attribute : SEARCHED_ATTRIBUTES)
                if (loc.attribute(attribute).toLower().contains(text)) {
                    codes.append(loc.attribute(QStringLiteral("Code")));
                    // Ends the attribute loop only, so a location that matches by both Name and
                    // City adds its code once.
                    break;
                }
        m->setMatchingLocCodes(codes);
    }
    if (DealCollection* collection = m->deals())
        collection->refresh();
}

void DealsView::showSelectedDeal(int row)
{
    const DealCollection* collection = deals();
    const XmlElement deal = collection ? collection->at(row) : XmlElement();
    // Without a collection the element is null as well, and no picker opens.
    if (deal.isNull())
        return;
    auto* holder = new LocationHolder(this);
    holder->setAvailableLocations(deal.children(QStringLiteral("Locations")));
    holder->setNoReservationView(true);
    holder->setPromoCode(deal.attribute(QStringLiteral("Code")));
    navigator()->pushView(QStringLiteral("PickLocationView"), holder);
}

void DealsView::updateCurrentState()
{
    const DealsPresentor* m = model();
    // Every state other than LOADING reads as "default", so an error ends the busy group just as a
    // finished load does.
    const QString state = m && m->state() == BaseViewPresentor::LOADING ? BaseViewPresentor::LOADING
                                                                         : BaseViewPresentor::DEFAULT;
    // A presenter change that maps to the same value, such as "default" to an error, sends no
    // signal.
    if (m_currentState == state)
        return;
    m_currentState = state;
    emit currentStateChanged();
}
