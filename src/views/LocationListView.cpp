/*
 * Runs a searchable location list from one activation to the next. Each activation makes a new
 * presenter, connects it, and feeds it from the static store or starts a load. When entries
 * arrive, a new LocationCollection replaces the shown one; typing in between refilters the current
 * one. Both paths read the text from the search box and keep the no-results label in step. Leaving
 * the screen puts the loaded locations into the store, where the next activation looks first.
 */
#include "views/LocationListView.h"

#include "core/components/SearchInput.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/ErrorGuard.h"
#include "viewpresentors/PickLocationViewPresentor.h"

#include <QQuickWindow>

LocationListView::LocationListView(const QString& headerText, QQuickItem* parent)
    : LocationScreen(TITLE, parent), m_headerText(headerText), m_locations(new LocationCollection({}, this))
{
}

LocationListView::~LocationListView() { disconnect(m_frameConnection); }

void LocationListView::setSearchBox(SearchInput* box)
{
    if (m_searchBox == box)
        return;
    // Without this, a replaced box that still exists would go on triggering searches here.
    disconnect(m_searchConnection);
    m_searchBox = box;
    if (box)
        m_searchConnection = connect(box, &SearchInput::change, this, &LocationListView::onSearchChange);
    emit searchBoxChanged();
}

PickLocationViewPresentor* LocationListView::model() const { return presenterAs<PickLocationViewPresentor>(); }

QString LocationListView::searchText() const { return m_searchBox ? m_searchBox->text() : QString(); }

void LocationListView::onActivate()
{
    beginActivation();
    auto* model = new PickLocationViewPresentor;
    setPresenter(model);
    // Only this visit's presenter counts: one of an earlier visit may still answer before it
    // is deleted (a change of tab activates the same screen again).
    connect(model, &PickLocationViewPresentor::locationsLoaded, this, [this, model] {
        if (this->model() == model)
            onLocationsLoaded();
    });
    connect(model, &BaseViewPresentor::stateChanged, this, [this, model] {
        if (this->model() == model)
            updateCurrentState();
    });
    const std::optional<QList<XmlElement>> stored = StaticStore::locationsData();
    // The presenter is connected and set up before it gets a list, so a locationsLoaded sent
    // during setLocationsData would already be handled in full.
    model->setAvilableLocations(allowedLocations());
    model->setNextAttribute(QStringLiteral("Name"));
    if (m_backButtonVisible != showsBackButton()) {
        m_backButtonVisible = showsBackButton();
        emit backButtonVisibleChanged();
    }
    // Replaces the state left by the presenter of the last visit.
    updateCurrentState();
    if (stored)
        model->setLocationsData(*stored);
    else
        model->loadAllLocations();
    if (focusesSearchAtOnce())
        focusSearch();
    else
        focusSearchNextFrame();
}

void LocationListView::onDeactivate()
{
    // A focus still waiting for its frame is dropped with the visit.
    disconnect(m_frameConnection);
    // A visit that ends before a list has come leaves the store as it was.
    if (PickLocationViewPresentor* m = model(); m && m->locationsData())
        StaticStore::setLocationsData(*m->locationsData());
}

void LocationListView::onLocationsLoaded()
{
    LocationCollection* old = m_locations;
    m_locations = new LocationCollection(model()->allLocations().value_or(QList<LocationEntry>{}), this);
    const QString text = searchText();
    // With no text there is nothing to apply, as a new collection shows all its entries.
    if (!text.isEmpty()) {
        m_locations->setFilterText(text);
        m_locations->applyFilter();
    }
    emit locationsChanged();
    // The old collection goes after locationsChanged has moved the bindings to the new one, and by
    // deleteLater, so that code still running on it can finish.
    if (old)
        old->deleteLater();
    // A list that arrives while a search is typed is filtered at once, and the label follows.
    if (!text.isEmpty() || m_noResultsVisible)
        setNoResultsVisible(m_locations->count() == 0);
}

void LocationListView::onSearchChange()
{
    m_locations->setFilterText(searchText());
    m_locations->applyFilter();
    setNoResultsVisible(m_locations->count() == 0);
    // A new search shows its first matches: the list goes back to its top, as it does
    // for a new list.
    if (!m_list)
        m_list = findChild<QQuickItem*>(QStringLiteral("locationsList"));
    // A list already at its top is left alone.
    if (m_list && !m_list->property("atYBeginning").toBool())
        QMetaObject::invokeMethod(m_list, "positionViewAtBeginning");
}

void LocationListView::selectLocation(int row)
{
    const LocationEntry entry = m_locations->entryAt(row);
    // A row that is out of range, or whose entry has no element, is ignored.
    if (!entry.xml.isNull())
        pick(entry);
}

void LocationListView::updateCurrentState()
{
    const PickLocationViewPresentor* m = model();
    // Any state but loading, an error included, shows as default.
    const QString state = m && m->state() == BaseViewPresentor::LOADING ? BaseViewPresentor::LOADING
                                                                         : BaseViewPresentor::DEFAULT;
    if (m_currentState == state)
        return;
    m_currentState = state;
    emit currentStateChanged();
}

void LocationListView::setNoResultsVisible(bool visible)
{
    if (m_noResultsVisible == visible)
        return;
    m_noResultsVisible = visible;
    emit noResultsVisibleChanged();
}

void LocationListView::focusSearch()
{
    if (m_searchBox && m_searchBox->searchInput())
        m_searchBox->searchInput()->forceActiveFocus();
}

void LocationListView::focusSearchNextFrame()
{
    QQuickWindow* w = window();
    // Without a window there is no frame to wait for, so the focus is put off through ErrorGuard
    // instead.
    if (!w) {
        ErrorGuard::later(this, [this] {
            if (isActive())
                focusSearch();
        });
        return;
    }
    // Keeps at most one focus waiting, however often this is called.
    disconnect(m_frameConnection);
    m_frameConnection = connect(w, &QQuickWindow::frameSwapped, this, ErrorGuard::wrap([this] {
                                    // frameSwapped comes with each frame; left connected, it would
                                    // pull the focus back to the search field again and again.
                                    disconnect(m_frameConnection);
                                    if (isActive())
                                        focusSearch();
                                }));
    // An idle window draws nothing, so a frame is asked for.
    w->update();
}
