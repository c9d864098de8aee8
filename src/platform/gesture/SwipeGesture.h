#pragma once

#include <QPointF>

// The swipe gesture of a touch screen, which Qt Quick does not recognise by itself: a drag
// that ends, travelling mostly along one axis and far enough, is a swipe along that axis.
// Its direction is +1 or -1 on that axis (right or down is +1) and 0 on the other.
struct SwipeGesture {
    int offsetX = 0;
    int offsetY = 0;
    bool isSwipe() const { return offsetX != 0 || offsetY != 0; }

    // The least travel of a swipe at 160 dpi, scaled by the density unit.
    static constexpr double MIN_DISTANCE = 24;

    // The swipe made by a drag of `travel` device pixels, or none: the travel along the main
    // axis is at least MIN_DISTANCE * unit and more than twice the travel across it.
    static SwipeGesture recognize(const QPointF& travel, double unit = 1);
};
