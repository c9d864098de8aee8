/*
 * Tests positions against a map view and collects the items that pass. The latitude is tested
 * first; the signs of the west and east edges then choose the longitude comparison.
 * findOnlyVisible() leaves its result in a static list, which the next call from anywhere
 * replaces.
 */
#include "core/map/utils/MapBoundsUtils.h"

#include <cmath>

bool MapBoundsUtils::isLocationInRectLL(const GeoPoint& position, const GeoBounds& viewport)
{
    const double lat = position.latitude;
    const double lng = position.longitude;
    const double n = viewport.north, s = viewport.south, w = viewport.west, e = viewport.east;
    // With west not a number and east at -170, the last line would otherwise accept a longitude of
    // -175.
    for (const double v : {lat, lng, n, s, w, e})
        if (std::isnan(v))
            return false;
    if (!(s <= lat && lat <= n))
        return false;
    const bool westNegative = w < 0;
    const bool eastNegative = e < 0;
    if (westNegative && !eastNegative)
        return w <= lng && lng <= e;
    if (westNegative && eastNegative) {
        if (w < e)
            return w <= lng && lng <= e;
        return (w <= lng || lng > 0) && (lng <= e || lng > 0);
    }
    if (!eastNegative) {
        if (w < e)
            return w <= lng && lng <= e;
        return (w <= lng || lng < 0) && (lng <= e || lng < 0);
    }
    // West not negative, east negative: the view crosses the 180th meridian.
    return lng < 0 ? lng <= e : w <= lng;
}

void MapBoundsUtils::findOnlyVisible(const QVariantList& items, const GeoBounds& viewport,
                                     const std::function<GeoPoint(const QVariant&)>& accessor)
{
    // Passing this same list as `items` would leave nothing to test.
    listOfVisibleObjects.clear();
    for (const QVariant& item : items) {
        const GeoPoint position = accessor ? accessor(item) : item.value<GeoPoint>();
        if (isLocationInRectLL(position, viewport))
            listOfVisibleObjects.append(item);
    }
}
