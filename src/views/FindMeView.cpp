/*
 * Shows the device and the known locations as markers on a map, and opens the details of a
 * location whose rollover is tapped. Each marker has its location element in _dic and stands in
 * one of two lists: _allPoi for those on the map, _invisiblePoi for those kept off it. Every move
 * or zoom runs recheck, which shifts markers between the lists by the visible area. Each
 * activation makes a new presenter, which gets its locations from StaticStore or loads them;
 * deactivation puts the list back into the store.
 */
#include "views/FindMeView.h"

#include "components/CustomAlertPopUp.h"
#include "config/AppConfig.h"
#include "core/app/GeolocationManager.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/map/utils/MapBoundsUtils.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRollover.h"
#include "platform/tilemap/TileMapItem.h"
#include "utils/AppTrackingUtils.h"
#include "viewpresentors/FindMeViewPresentor.h"
#include "views/NearbyDetailsView.h"

#include <QGeoPositionInfo>
#include <QSet>

namespace {

// A location's Lat or Long: 0 when absent, nothing when present but not a number.
std::optional<double> coordinate(const XmlElement& loc, const QString& name)
{
    // " 40.7 " gives 40.7, a missing attribute gives 0, and "abc" gives nothing. "inf" and "nan"
    // do parse as doubles, so finiteness is checked separately.
    if (!loc.hasAttribute(name))
        return 0.0;
    bool ok = false;
    const double value = loc.attribute(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

XmlElement nameOnly(const QString& name)
{
    // The device and fallback markers get such an element, so they have an entry in _dic like the
    // locations do.
    XmlElement loc = XmlElement::create(QStringLiteral("Loc"));
    loc.setAttribute(QStringLiteral("Name"), name);
    return loc;
}

} // namespace

FindMeView::FindMeView(QQuickItem* parent) : LocationScreen(TITLE, parent) {}

FindMeView::~FindMeView()
{
    // The markers go before the map, which would otherwise report their removal one by one.
    if (m_map)
        m_map->removeAllMarkers();
}

void FindMeView::setUic(QQuickItem* container)
{
    if (container == m_uic)
        return;
    // The former container's size changes must no longer reach this screen.
    if (m_uic)
        m_uic->disconnect(this);
    m_uic = container;
    if (m_uic) {
        connect(m_uic, &QQuickItem::widthChanged, this, &FindMeView::fitMapToContainer);
        connect(m_uic, &QQuickItem::heightChanged, this, &FindMeView::fitMapToContainer);
        // The map may have been created in the content group before the container was handed over;
        // it then moves into the container.
        if (m_map)
            m_map->setParentItem(m_uic);
        fitMapToContainer();
    }
    emit uicChanged();
}

FindMeViewPresentor* FindMeView::model() const { return presenterAs<FindMeViewPresentor>(); }

bool FindMeView::isLocationMarker(const MapMarker* marker) const
{
    // The device and fallback markers are in _dic too, so being found there is not enough.
    return marker && _dic.contains(marker) && marker != m_device && marker != m_fallback;
}

QUrl FindMeView::recenterIcon() const { return QUrl(DPIUtil::imageSource(QStringLiteral("map"), QStringLiteral("locate"))); }

int FindMeView::rolloverTextSize() { return int(DPIUtil::getDPIValue({13, 18, 26})); }

// ---- creation ---------------------------------------------------------------------------

void FindMeView::onCreationComplete()
{
    LocationScreen::onCreationComplete();
    // Both images must be set before any marker is made: makeMarker recognises a device marker by
    // comparing its image with m_deviceImage.
    m_locationImage = DPIUtil::imageSource(QStringLiteral("map"), QStringLiteral("pin"));
    m_deviceImage = DPIUtil::imageSource(QStringLiteral("map"), QStringLiteral("device"));
    createMap();
    if (!GeolocationManager::hasValidData()) {
        m_fallback = makeMarker(FALLBACK_POSITION, m_deviceImage, TMP_LOC, rolloverTextSize());
        _dic.insert(m_fallback, nameOnly(TMP_LOC));
        attach(m_fallback);
        m_map->panTo(FALLBACK_POSITION);
    }
}

void FindMeView::createMap()
{
    m_map = new TileMapItem(m_uic ? m_uic.data() : contentGroup());
    m_map->setObjectName(QStringLiteral("map"));
    m_map->configure(AppConfig::key(), AppConfig::mapStartZoomLevel4, AppConfig::mapStartType, HIGHEST_ZOOM);
    // The map stays hidden until the end of onActivate.
    m_map->setVisible(false);
    fitMapToContainer();
    // Both moving and zooming change the visible area, so both lead to the same check.
    connect(m_map, &TileMapItem::moved, this, ErrorGuard::wrap([this] { recheck(); }));
    connect(m_map, &TileMapItem::zoomEnded, this, ErrorGuard::wrap([this] { recheck(); }));
    connect(m_map->rollover(), &MapRollover::tapped, this,
            ErrorGuard::wrap([this](MapMarker* marker) { onRolloverTapped(marker); }));
}

void FindMeView::fitMapToContainer()
{
    if (!m_map)
        return;
    // The map's actual parent is asked, so this works in the container as well as in the content
    // group.
    QQuickItem* container = m_map->parentItem();
    if (container)
        m_map->setSize(container->size());
}

MapMarker* FindMeView::makeMarker(const GeoPoint& position, const QString& image, const QString& title, int textSize)
{
    auto* marker = new MapMarker(position, image, this);
    if (image == m_deviceImage) {
        // The device's dot: centred on its position, above the locations' pins.
        marker->setAnchor({0.5, 0.5});
        marker->setZ(1);
    }
    marker->setRolloverTitle(title);
    marker->setRolloverTextSize(textSize);
    marker->setRolloverTimeout(MapMarker::DEFAULT_ROLLOVER_TIMEOUT_MS);
    return marker;
}

void FindMeView::attach(MapMarker* marker)
{
    // Keeps a marker in one list only, and the check below keeps it from being listed twice.
    _invisiblePoi.removeOne(marker);
    if (!_allPoi.contains(marker))
        _allPoi.append(marker);
    m_map->addMarker(marker);
}

void FindMeView::createDeviceMarker(const GeoPoint& position)
{
    // Callers make sure that m_device is still null; a second marker would replace the pointer
    // while the first stayed on the map.
    m_me = position;
    m_device = makeMarker(position, m_deviceImage, ME, rolloverTextSize());
    _dic.insert(m_device, nameOnly(ME));
    attach(m_device);
}

// ---- activation -------------------------------------------------------------------------

void FindMeView::onActivate()
{
    AppTrackingUtils::trackPageView(this, PAGE_VIEW);

    auto* model = new FindMeViewPresentor;
    setPresenter(model);

    if (GeolocationManager::isEnabled()) {
        // One listener per screen object, however often it is activated.
        if (!m_listening) {
            m_listening = true;
            connect(GeolocationManager::instance(), &GeolocationManager::positionUpdated, this,
                    ErrorGuard::wrap([this](const QGeoPositionInfo& info) { onPositionUpdated(info); }));
        }
        if (GeolocationManager::hasValidData())
            recenter();
        else
            showNoPositionAlert();
    } else {
        showNoPositionAlert();
    }

    // Only this visit's presenter counts.
    connect(model, &LocationCatalogPresentor::locationsLoaded, this, ErrorGuard::wrap([this, model] {
        if (this->model() == model)
            onLocationsLoaded();
    }));
    connect(model, &BaseViewPresentor::stateChanged, this, [this, model] {
        if (this->model() == model)
            updateLoading();
    });
    // The optional tells "nothing stored" from "an empty list stored": the latter is used as it is
    // and starts no load.
    if (const std::optional<QList<XmlElement>> stored = StaticStore::locationsData())
        model->setLocationsData(*stored);
    else
        model->loadAllLocations();
    // m_loading may still reflect the presenter of the visit before, so it is brought in line
    // without waiting for a signal.
    updateLoading();

    m_map->setVisible(true);
}

void FindMeView::onDeactivate()
{
    if (!_allPoi.isEmpty()) {
        // The rollover is closed only when it belongs to one of this screen's markers.
        MapMarker* shown = m_map->rollover()->marker();
        if (shown && _allPoi.contains(shown))
            m_map->rollover()->hide();
    }
    // If the load has not delivered a list, the store keeps what it had.
    if (FindMeViewPresentor* m = model(); m && m->locationsData())
        StaticStore::setLocationsData(*m->locationsData());
}

void FindMeView::recenter()
{
    if (!GeolocationManager::hasValidData())
        return;
    const GeoPoint position{GeolocationManager::latitude(), GeolocationManager::longitude()};
    // The first call creates the dot; later calls only pan the map, while onPositionUpdated moves
    // the dot.
    if (!m_device)
        createDeviceMarker(position);
    m_me = position;
    m_map->panTo(position);
}

void FindMeView::onPositionUpdated(const QGeoPositionInfo& info)
{
    if (!m_device) {
        // The manager already holds this position.
        createDeviceMarker({GeolocationManager::latitude(), GeolocationManager::longitude()});
        return;
    }
    const GeoPoint position{info.coordinate().latitude(), info.coordinate().longitude()};
    // The map is not panned here, so position updates do not pull it away from the area being
    // looked at.
    m_me = position;
    m_device->setPosition(position);
}

void FindMeView::showNoPositionAlert()
{
    setCurrentState(NO_GPS);
    // The state is set in either case, but a second alert is not stacked on one that is open.
    if (m_alert && m_alert->isOpen())
        return;
    m_alert = CustomAlertPopUp::create(this);
    if (!m_alert)
        return;
    m_alert->setTitle(ALERT_TITLE);
    m_alert->setContent(ALERT_TEXT);
    connect(m_alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent*) { setCurrentState(BaseViewPresentor::DEFAULT); });
    m_alert->open(this);
}

void FindMeView::setCurrentState(const QString& state)
{
    if (state == m_currentState)
        return;
    m_currentState = state;
    emit currentStateChanged();
}

void FindMeView::updateLoading()
{
    const FindMeViewPresentor* m = model();
    // No presenter counts as not loading, and the signal is sent only when the answer changes.
    const bool loading = m && m->state() == BaseViewPresentor::LOADING;
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// ---- markers ----------------------------------------------------------------------------

void FindMeView::removeLocationMarkers()
{
    // The markers are collected first because removing entries from _dic inside the loop would
    // disturb its iterator. The cast is needed since the keys are pointers to const.
    QSet<MapMarker*> old;
    for (auto it = _dic.cbegin(); it != _dic.cend(); ++it)
        if (isLocationMarker(it.key()))
            old.insert(const_cast<MapMarker*>(it.key()));
    if (old.isEmpty())
        return;
    // The rollover and both lists must let go of the markers before the loop below deletes them,
    // or they would hold dangling pointers.
    if (old.contains(m_map->rollover()->marker()))
        m_map->rollover()->hide();
    _allPoi.removeIf([&old](MapMarker* m) { return old.contains(m); });
    _invisiblePoi.removeIf([&old](MapMarker* m) { return old.contains(m); });
    for (MapMarker* marker : std::as_const(old)) {
        _dic.remove(marker);
        m_map->removeMarker(marker);
        delete marker;
    }
}

void FindMeView::onLocationsLoaded()
{
    const FindMeViewPresentor* m = model();
    // The list the markers already stand for (activated again after a change of tab, the
    // list coming back from the store): its markers stay where the last re-check put them,
    // so those in view stay on the map without waiting for a move.
    if (m && m->locationsData() && m_markedList && *m_markedList == *m->locationsData())
        return;
    // A new list replaces the markers of the one before; the device and fallback stay.
    removeLocationMarkers();
    // Cleared before the check below, so that with no list at hand the next one to arrive is never
    // taken for already marked.
    m_markedList.reset();
    if (!m || !m->locationsData())
        return;
    m_markedList = *m->locationsData();
    for (const XmlElement& loc : LocationCatalogPresentor::locElements(*m->locationsData())) {
        const std::optional<double> lat = coordinate(loc, QStringLiteral("Lat"));
        const std::optional<double> lng = coordinate(loc, QStringLiteral("Long"));
        // A record with Lat "41.2" and no Long is placed at longitude 0, while one with Long "x"
        // is skipped and the rest of the list goes on.
        if (!lat || !lng)
            continue;
        MapMarker* marker = makeMarker({*lat, *lng}, m_locationImage, loc.attribute(QStringLiteral("Name")), 0);
        marker->setRolloverDisclosure(true);
        _dic.insert(marker, loc);
        // New markers start off the map; the next recheck adds those within the visible area.
        _invisiblePoi.append(marker);
    }
}

void FindMeView::recheck()
{
    // Read once, so both passes judge by the same area. With A and B on the map and C off it, and
    // a move that loses B and reaches C, the first pass leaves A attached and C, B waiting; the
    // second ends with A, C on the map and B off it.
    const GeoBounds viewport = m_map->bounds();
    QList<MapMarker*> attached;
    attached.reserve(_allPoi.size());
    // The kept markers go into a new list, so _allPoi is not changed while it is being walked.
    for (MapMarker* marker : std::as_const(_allPoi)) {
        if (MapBoundsUtils::isLocationInRectLL(marker->position(), viewport)) {
            attached.append(marker);
            continue;
        }
        _invisiblePoi.append(marker);
        // A rollover must not stay open for a marker that leaves the map.
        if (m_map->rollover()->marker() == marker)
            m_map->rollover()->hide();
        m_map->removeMarker(marker);
    }
    _allPoi = attached;
    QList<MapMarker*> detached;
    detached.reserve(_invisiblePoi.size());
    // Markers detached just above are tested again here, fail against the same area and stay
    // detached.
    for (MapMarker* marker : std::as_const(_invisiblePoi)) {
        if (MapBoundsUtils::isLocationInRectLL(marker->position(), viewport)) {
            _allPoi.append(marker);
            m_map->addMarker(marker);
        } else {
            detached.append(marker);
        }
    }
    _invisiblePoi = detached;
}

void FindMeView::onRolloverTapped(MapMarker* marker)
{
    // The device and fallback markers carry a name only, so a tap on their rollover opens nothing.
    if (!isLocationMarker(marker) || !navigator())
        return;
    auto* data = new NavigationData(this);
    // The location's whole element is passed on, as found under its marker in _dic.
    data->setElement(NearbyDetailsView::LOC, _dic.value(marker));
    navigator()->pushView<NearbyDetailsView>(data);
}
