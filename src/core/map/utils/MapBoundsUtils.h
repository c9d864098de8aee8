#pragma once

#include "platform/tilemap/GeoTypes.h"

#include <QVariant>
#include <QVariantList>
#include <functional>

// The viewport test of the Find Me map: whether a position lies inside the rectangle given by
// a map view's upper-left (north, west) and lower-right (south, east) corners, also when the
// view crosses the 180th meridian.
class MapBoundsUtils {
public:
    // True when south <= lat <= north and both longitude tests pass:
    //   W < 0 <= E:            W <= lng and lng <= E
    //   W, E < 0 and W < E:    W <= lng <= E
    //   W, E < 0 and W >= E:   (W <= lng or lng > 0) and (lng <= E or lng > 0)
    //   0 <= W, E and W < E:   W <= lng <= E
    //   0 <= W, E and W >= E:  (W <= lng or lng < 0) and (lng <= E or lng < 0)
    //   E < 0 <= W (over the 180th meridian): lng <= E when lng < 0, else W <= lng
    // (0 counts as not negative; every comparison inclusive). A value that is not a number,
    // of the position or of the viewport, never passes.
    static bool isLocationInRectLL(const GeoPoint& position, const GeoBounds& viewport);

    // Empties listOfVisibleObjects, then appends, in order, every item whose position passes
    // the test: the position `accessor` gives for it, or the item itself (a GeoPoint) when no
    // accessor is given.
    static void findOnlyVisible(const QVariantList& items, const GeoBounds& viewport,
                                const std::function<GeoPoint(const QVariant&)>& accessor = {});
    static inline QVariantList listOfVisibleObjects;
};
