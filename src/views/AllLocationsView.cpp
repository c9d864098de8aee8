/*
 * Fills in what LocationListView leaves to this tab: the list's title, the page view sent at
 * activation, and the details screen a picked entry opens, given its XML under "loc".
 */
#include "views/AllLocationsView.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "utils/AppTrackingUtils.h"

AllLocationsView::AllLocationsView(QQuickItem* parent) : LocationListView(QStringLiteral("Find a Location"), parent) {}

void AllLocationsView::beginActivation() { AppTrackingUtils::trackPageView(this, PAGE_VIEW); }

void AllLocationsView::pick(const LocationEntry& entry)
{
    auto* data = new NavigationData(this);
    data->setElement(QStringLiteral("loc"), entry.xml);
    navigator()->pushView(QStringLiteral("NearbyDetailsView"), data);
}
