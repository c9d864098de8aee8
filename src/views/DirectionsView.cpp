/*
 * Runs the directions screen as a thin layer over a presenter that holds the state, the maneuvers
 * and the totals. The map is made once at creation, while each activation makes a new presenter
 * and picks one of four ways to start: a stored route, an unusable destination, a start pin, or a
 * direct request. The getters for QML hold nothing themselves but derive their answer from the
 * presenter, so its signals are forwarded as currentStateChanged and routeChanged. Deactivation
 * puts a finished route back into the navigation data, where the next activation looks first.
 */
#include "views/DirectionsView.h"

#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/TileMapItem.h"
#include "viewpresentors/DirectionsViewPresentor.h"

#include <QVariantMap>

namespace {

// The highest zoom level asked of the map view (it caps it at its own).
constexpr int kHighestZoom = 25;

} // namespace

DirectionsView::DirectionsView(QQuickItem* parent) : LocationScreen(TITLE, parent) {}

DirectionsView::~DirectionsView()
{
    // The presenter's client draws on the map: it takes its drawing away while the map is there.
    delete presenter();
    // The pin is made without a parent and kept in a plain pointer, so it is deleted here; if none
    // was placed the pointer is null and this does nothing.
    delete m_pin;
}

TileMapItem* DirectionsView::mapView() const { return m_map; }

DirectionsViewPresentor* DirectionsView::model() const { return presenterAs<DirectionsViewPresentor>(); }

QGeoCoordinate DirectionsView::coordinateOf(const QVariant& value)
{
    // canConvert is also true for types that merely convert to a coordinate, so the exact type is
    // compared too; other values go on to the map form below.
    if (value.canConvert<QGeoCoordinate>() && value.metaType() == QMetaType::fromType<QGeoCoordinate>())
        return value.value<QGeoCoordinate>();
    const QVariantMap map = value.toMap();
    // Both keys must be present and both must read as numbers: {latitude: "40.5", longitude: -74}
    // is accepted, {latitude: "x", longitude: -74} is not.
    if (map.contains(QStringLiteral("latitude")) && map.contains(QStringLiteral("longitude"))) {
        bool okLat = false, okLng = false;
        const double lat = map.value(QStringLiteral("latitude")).toDouble(&okLat);
        const double lng = map.value(QStringLiteral("longitude")).toDouble(&okLng);
        if (okLat && okLng)
            return QGeoCoordinate(lat, lng);
    }
    // A default QGeoCoordinate is invalid, which is what onActivate tests for.
    return {};
}

void DirectionsView::onCreationComplete()
{
    LocationScreen::onCreationComplete();
    // The map view lives in the layout's holder `uic`, the size of the screen's content area.
    m_mapHolder = findChild<QQuickItem*>(QStringLiteral("uic"));
    // A layout without the holder still gets a map, placed in the content group; sizeMap makes the
    // same choice.
    m_map = new TileMapItem(m_mapHolder ? m_mapHolder.data() : contentGroup());
    m_map->setObjectName(QStringLiteral("directionsMap"));
    m_map->configure(AppConfig::key(), AppConfig::mapStartZoomLevel, AppConfig::mapStartType, kHighestZoom);
    // The signals connected below report later changes only, so the present size is applied once
    // by hand.
    sizeMap();
    QQuickItem* sizer = m_mapHolder ? m_mapHolder.data() : contentGroup();
    connect(sizer, &QQuickItem::widthChanged, this, &DirectionsView::sizeMap);
    connect(sizer, &QQuickItem::heightChanged, this, &DirectionsView::sizeMap);
}

void DirectionsView::sizeMap()
{
    if (!m_map)
        return;
    const QQuickItem* sizer = m_mapHolder ? m_mapHolder.data() : contentGroup();
    m_map->setSize(sizer->size());
}

void DirectionsView::onActivate()
{
    auto* presenter = new DirectionsViewPresentor(m_map, this);
    connect(presenter, &BaseViewPresentor::stateChanged, this, &DirectionsView::currentStateChanged);
    connect(presenter, &DirectionsViewPresentor::listOfDirectionsChanged, this, &DirectionsView::routeChanged);
    connect(presenter, &DirectionsViewPresentor::distanceChanged, this, &DirectionsView::routeChanged);
    connect(presenter, &DirectionsViewPresentor::timeChanged, this, &DirectionsView::routeChanged);
    connect(presenter, &DirectionsViewPresentor::errorStringChanged, this, &DirectionsView::routeChanged);
    setPresenter(presenter);
    // From here on the getters read the new presenter, so bindings are told to read again even if
    // it has not changed anything yet.
    emit currentStateChanged();
    emit routeChanged();

    NavigationData* data = navigationData();
    const XmlElement stored = data ? data->element(DIRECTIONS_XML) : XmlElement();
    // A stored route wins over `to` and `from`. m_routeRequested is not set on this path, so on a
    // new screen object the first switch to the map still asks for the route.
    if (!stored.isNull()) {
        presenter->setDirectionsXML(stored);
        return;
    }
    const QGeoCoordinate to = data ? coordinateOf(data->value(TO)) : QGeoCoordinate();
    if (!to.isValid()) {
        // A destination without usable coordinates cannot be routed to.
        presenter->doRoute(QGeoCoordinate(), to);
        return;
    }
    // `data` cannot be null here: without it `to` would be invalid and the branch above would have
    // returned. A start written by startRoute on an earlier visit counts too, so the pin is not
    // asked for again.
    if (!data->has(FROM)) {
        setPresenterState(DirectionsViewPresentor::PICK_LOCATION);
        placeStartPin();
        return;
    }
    setPresenterState(BaseViewPresentor::DEFAULT);
    requestRoute();
}

void DirectionsView::onDeactivate()
{
    // Without a finished route nothing is written, so the next activation decides from `to` and
    // `from` again.
    DirectionsViewPresentor* presenter = model();
    if (presenter && presenter->hasDirections() && navigationData())
        navigationData()->setElement(DIRECTIONS_XML, presenter->directionsXML());
}

void DirectionsView::setPresenterState(const QString& state)
{
    if (DirectionsViewPresentor* presenter = model())
        presenter->setState(state);
}

void DirectionsView::requestRoute()
{
    NavigationData* data = navigationData();
    DirectionsViewPresentor* presenter = model();
    if (!data || !presenter)
        return;
    // Set whatever becomes of the request and never cleared, so switching between list and map
    // does not ask for the route again.
    m_routeRequested = true;
    presenter->doRoute(coordinateOf(data->value(FROM)), coordinateOf(data->value(TO)));
}

void DirectionsView::placeStartPin()
{
    if (!m_map)
        return;
    const GeoPoint centre = m_map->center();
    // The pin is created once and afterwards only moved, so a repeated press or a later activation
    // brings the same pin to the current centre.
    if (!m_pin) {
        m_pin = new DraggableMarker(centre, DPIUtil::imageSource(QStringLiteral("directions"), QStringLiteral("startPin")));
        m_pin->setRolloverTitle(QStringLiteral("Start"));
        m_map->addMarker(m_pin);
    } else {
        m_pin->setPosition(centre);
    }
}

void DirectionsView::mapButtonClicked()
{
    const QString state = currentState();
    if (state == DirectionsViewPresentor::PICK_LOCATION) {
        placeStartPin();
        return;
    }
    // The same two states hide the button in mapButtonVisible; a press that still arrives is
    // ignored.
    if (state == BaseViewPresentor::LOADING || state == BaseViewPresentor::ERROR)
        return;
    if (state == DirectionsViewPresentor::MAP) {
        setPresenterState(BaseViewPresentor::DEFAULT);
        return;
    }
    // The state is set before the request, so a state that the request itself sets is not
    // overwritten.
    setPresenterState(DirectionsViewPresentor::MAP);
    if (!m_routeRequested)
        requestRoute();
}

void DirectionsView::startRoute()
{
    NavigationData* data = navigationData();
    // The pin outlives the state it was placed in, so its existence alone is not enough to start a
    // route.
    if (currentState() != DirectionsViewPresentor::PICK_LOCATION || !m_pin || !data)
        return;
    const GeoPoint pin = m_pin->position();
    // requestRoute reads the start from the navigation data, so the pin's position has to be
    // written there first.
    data->set(FROM, QVariant::fromValue(QGeoCoordinate(pin.latitude, pin.longitude)));
    setPresenterState(DirectionsViewPresentor::MAP);
    requestRoute();
}

void DirectionsView::selectManeuver(int index)
{
    // Bounds check and access use the same copy of the list, so the index stays valid even if the
    // presenter changes its own.
    const QVariantList list = directions();
    if (index < 0 || index >= list.size() || !navigator())
        return;
    navigator()->pushView(QStringLiteral("DirectionItemView"), NavigationData::fromMap(list.at(index).toMap(), this));
}

QString DirectionsView::currentState() const
{
    const DirectionsViewPresentor* presenter = model();
    const QString state = presenter ? presenter->state() : QString();
    // A missing presenter and an unset state both read as DEFAULT, so the getters below need no
    // case of their own for them.
    return state.isEmpty() ? BaseViewPresentor::DEFAULT : state;
}

QString DirectionsView::headerText() const
{
    return currentState() == DirectionsViewPresentor::PICK_LOCATION ? PICK_HEADER : QStringLiteral("Driving Directions");
}

QString DirectionsView::mapButtonLabel() const
{
    const QString state = currentState();
    if (state == DirectionsViewPresentor::PICK_LOCATION)
        return QStringLiteral("Center Pin");
    return state == DirectionsViewPresentor::MAP ? QStringLiteral("List") : QStringLiteral("Map");
}

bool DirectionsView::mapButtonVisible() const
{
    const QString state = currentState();
    return state != BaseViewPresentor::LOADING && state != BaseViewPresentor::ERROR;
}

bool DirectionsView::listVisible() const
{
    const QString state = currentState();
    return state != DirectionsViewPresentor::PICK_LOCATION && state != DirectionsViewPresentor::MAP && state != BaseViewPresentor::LOADING;
}

bool DirectionsView::mapVisible() const
{
    const QString state = currentState();
    return state == DirectionsViewPresentor::PICK_LOCATION || state == DirectionsViewPresentor::MAP;
}

bool DirectionsView::busyVisible() const { return currentState() == BaseViewPresentor::LOADING; }
bool DirectionsView::errorVisible() const { return currentState() == BaseViewPresentor::ERROR; }
bool DirectionsView::directionsButtonVisible() const { return currentState() == DirectionsViewPresentor::PICK_LOCATION; }

QVariantList DirectionsView::directions() const { return model() ? model()->listOfDirections() : QVariantList(); }
QString DirectionsView::distanceText() const
{
    // Without a route the text is empty, so no label stands there without its value.
    return model() && model()->hasDirections() ? QStringLiteral("Total Distance: ") + model()->distance() : QString();
}
QString DirectionsView::timeText() const
{
    return model() && model()->hasDirections() ? QStringLiteral("Total Time: ") + model()->time() : QString();
}
QString DirectionsView::errorText() const { return model() ? model()->errorString() : QString(); }
