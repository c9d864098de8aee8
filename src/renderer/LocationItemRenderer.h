#pragma once

#include "renderer/HTMLIconItemRenderer.h"

// The row of the location lists: an entry's `label` (the title-cased location name, plain
// text) and a right-pointing arrow at the right edge; no icon and no message. Its `data` is
// an entry {label, xml}. Layout: LocationItemRenderer.qml.
class LocationItemRenderer : public HTMLIconItemRenderer {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocationItemRenderer(QQuickItem* parent = nullptr);

    // The arrow picture for the running density (drawn for 160 and 320 dpi).
    static QString arrowSource();
};
