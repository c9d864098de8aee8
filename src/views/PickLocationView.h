#pragma once

#include "views/LocationListView.h"

// The location picker, pushed with a LocationHolder by the search form (to choose the
// pick-up or the return location) and by the deals screen (a deal's locations). It offers
// only the holder's availableLocations when the holder has that key (an empty list offers
// nothing). A pick writes the Loc element into the holder's `location`; then, when the holder's
// noReservationView is true, it pushes the search form with {pickUpLocation: the holder} and
// stays below it, otherwise it pops itself. The back button is shown; goBack pops.
class PickLocationView : public LocationListView {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PickLocationView(QQuickItem* parent = nullptr);

protected:
    std::optional<QList<XmlElement>> allowedLocations() const override;
    bool showsBackButton() const override { return true; }
    bool focusesSearchAtOnce() const override { return true; }
    void pick(const LocationEntry& entry) override;
};
