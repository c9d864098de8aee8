#pragma once

#include "viewpresentors/LocationCatalogPresentor.h"

// The presenter of the Find Me map: it only holds the location list. Setting the list emits
// locationsLoaded at once and builds nothing; loadAllLocations is the "locations" request of
// the location catalogue, with its states and failures.
class FindMeViewPresentor : public LocationCatalogPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
public:
    explicit FindMeViewPresentor(QObject* parent = nullptr) : LocationCatalogPresentor(parent) {}
};
