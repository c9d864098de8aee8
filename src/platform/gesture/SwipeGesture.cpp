/*
 * Turns the travel of a finished drag into a direction on one axis, or none when neither axis
 * dominates.
 */
#include "platform/gesture/SwipeGesture.h"

#include <cmath>

SwipeGesture SwipeGesture::recognize(const QPointF& travel, double unit)
{
    const double dx = travel.x();
    const double dy = travel.y();
    const double minimum = MIN_DISTANCE * (unit > 0 ? unit : 1);
    SwipeGesture g;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return g;
    // At unit 1, (50, 24) is a swipe and (50, 25) is not.
    if (std::abs(dx) >= minimum && std::abs(dx) > 2 * std::abs(dy))
        g.offsetX = dx > 0 ? 1 : -1;
    else if (std::abs(dy) >= minimum && std::abs(dy) > 2 * std::abs(dx))
        g.offsetY = dy > 0 ? 1 : -1;
    return g;
}
