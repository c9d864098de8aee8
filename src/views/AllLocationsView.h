#pragma once

#include "views/LocationListView.h"

// The first screen of the Locations tab: every rental location, searchable; a tap opens the
// location's details (NearbyDetailsView with {loc}). Records the page view "Locations" at
// each activation; no back button, and goBack does nothing (the tab's first screen).
class AllLocationsView : public LocationListView {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString PAGE_VIEW = QStringLiteral("Locations");

    explicit AllLocationsView(QQuickItem* parent = nullptr);

    void goBack() override {}

protected:
    void beginActivation() override;
    bool showsBackButton() const override { return false; }
    bool focusesSearchAtOnce() const override { return false; }
    void pick(const LocationEntry& entry) override;
};
