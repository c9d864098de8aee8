#pragma once

#include "RouteFixtures.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "core/app/NavigationData.h"
#include "views/DirectionsView.h"

#include <QGeoCoordinate>
#include <QString>

// Helpers of the directions tests.

// The data the location details push the directions screen with: {to} or {to, from}.
inline NavigationData* directionsData(const QGeoCoordinate& to, const QGeoCoordinate& from = {})
{
    auto* data = new NavigationData;
    data->set(DirectionsView::TO, QVariant::fromValue(to));
    if (from.isValid())
        data->set(DirectionsView::FROM, QVariant::fromValue(from));
    return data;
}

// Whether a visible item of that name is on screen.
inline bool shownOnScreen(const ScreenHarness& h, const QString& objectName) { return !h.findAll(objectName).isEmpty(); }
