#pragma once

#include "platform/analytics/PageBeacon.h"
#include "platform/content/ContentCache.h"
#include "platform/content/PictureItem.h"
#include "platform/content/PictureSource.h"
#include "platform/style/SkinStyleSheet.h"
#include "platform/style/StyleSheet.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRouteLine.h"
#include "platform/tilemap/TileMapItem.h"

#include <QtQml/qqmlregistration.h>

// The platform layer's types in the QML module Quorvel, under their own names: the platform
// library is no QML module of its own, so the app registers them here.

struct PageBeaconForeign {
    // Layouts may use the type's name, but creating one there fails with the message below.
    Q_GADGET
    QML_FOREIGN(PageBeacon)
    QML_NAMED_ELEMENT(PageBeacon)
    QML_UNCREATABLE("Made by AppTrackingUtils.addTracking")
};

struct ContentCacheForeign {
    Q_GADGET
    QML_FOREIGN(ContentCache)
    QML_NAMED_ELEMENT(ContentCache)
};

struct PictureItemForeign {
    Q_GADGET
    QML_FOREIGN(PictureItem)
    QML_NAMED_ELEMENT(PictureItem)
};

// No header above bears this type's name: it arrives through one of them, so check here before
// dropping an include.
struct UrlRequestForeign {
    Q_GADGET
    QML_FOREIGN(UrlRequest)
    QML_NAMED_ELEMENT(UrlRequest)
};

struct MultiDensitySourceForeign {
    Q_GADGET
    QML_FOREIGN(MultiDensitySource)
    QML_NAMED_ELEMENT(MultiDensitySource)
};

// One instance per QML engine, used by name and not created in layouts.
struct SkinStyleSheetForeign {
    Q_GADGET
    QML_FOREIGN(SkinStyleSheet)
    QML_NAMED_ELEMENT(SkinStyleSheet)
    QML_SINGLETON
};

struct StyleSheetForeign {
    Q_GADGET
    QML_FOREIGN(StyleSheet)
    QML_NAMED_ELEMENT(StyleSheet)
    QML_SINGLETON
};

struct MapMarkerForeign {
    Q_GADGET
    QML_FOREIGN(MapMarker)
    QML_NAMED_ELEMENT(MapMarker)
};

struct DraggableMarkerForeign {
    Q_GADGET
    QML_FOREIGN(DraggableMarker)
    QML_NAMED_ELEMENT(DraggableMarker)
};

struct MapRouteLineForeign {
    Q_GADGET
    QML_FOREIGN(MapRouteLine)
    QML_NAMED_ELEMENT(MapRouteLine)
};

// Layouts see the QML_NAMED_ELEMENT name, not the struct's.
struct TileMapItemForeign {
    Q_GADGET
    QML_FOREIGN(TileMapItem)
    QML_NAMED_ELEMENT(TileMapItem)
};
