#pragma once

#include "renderer/HTMLIconItemRenderer.h"

// A row of the directions list: the maneuver's large icon at the left, scaled into the icon
// area with its proportions kept (letterbox); then the running number with the narrative and,
// below it, the maneuver's distance and time (left out when both are none); an arrow at the
// right edge, since a tap opens the maneuver. Its `data` is a maneuver item of the directions
// presenter. Layout: ManeuverItemRenderer.qml.
class ManeuverItemRenderer : public HTMLIconItemRenderer {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ManeuverItemRenderer(QQuickItem* parent = nullptr);

    // The HTML of a maneuver item's text block.
    static QString messageOf(const QVariantMap& item);
};
