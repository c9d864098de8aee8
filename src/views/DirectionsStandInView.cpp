/*
 * Shows the route's end points as text, or the route error when the destination is unusable, while
 * open() sends callers to whichever screen screenOrStandIn names.
 */
#include "views/DirectionsStandInView.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"

#include <QGeoCoordinate>

namespace {

QString textOf(const QGeoCoordinate& c)
{
    // Five decimals each: 40.7 and -74 become "40.70000, -74.00000".
    return QStringLiteral("%1, %2").arg(c.latitude(), 0, 'f', 5).arg(c.longitude(), 0, 'f', 5);
}

} // namespace

DirectionsStandInView::DirectionsStandInView(QQuickItem* parent) : LocationScreen(QStringLiteral("DirectionsView"), parent) {}

void DirectionsStandInView::open(ViewNavigator* navigator, NavigationData* data)
{
    navigator->pushView(screenOrStandIn(DIRECTIONS, QStringLiteral("DirectionsStandInView")), data);
}

void DirectionsStandInView::onActivate()
{
    const NavigationData* data = navigationData();
    const QGeoCoordinate to = data ? data->value(TO).value<QGeoCoordinate>() : QGeoCoordinate();
    // Without a data object the coordinate is invalid as well, so the branch that reads the start
    // can rely on data being there.
    m_routeError = !to.isValid();
    if (m_routeError) {
        m_message = ROUTE_ERROR;
    } else {
        const QGeoCoordinate from = data->value(FROM).value<QGeoCoordinate>();
        m_message = QStringLiteral("Destination: ") + textOf(to) + u'\n'
            + (from.isValid() ? QStringLiteral("Start: ") + textOf(from) : QStringLiteral("Start: place a pin on the map"));
    }
    emit messageChanged();
}
