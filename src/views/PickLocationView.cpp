/*
 * Restricts the location list to what the pushed holder offers, and hands the pick back by writing
 * it into that same holder before leaving the screen.
 */
#include "views/PickLocationView.h"

#include "core/app/NavigationData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "views/NewReservationView.h"

PickLocationView::PickLocationView(QQuickItem* parent) : LocationListView(QStringLiteral("Select a Location"), parent) {}

std::optional<QList<XmlElement>> PickLocationView::allowedLocations() const
{
    const NavigationData* holder = navigationData();
    if (!holder || !holder->has(LocationHolder::AVAILABLE_LOCATIONS))
        return std::nullopt;
    return holder->elements(LocationHolder::AVAILABLE_LOCATIONS);
}

void PickLocationView::pick(const LocationEntry& entry)
{
    NavigationData* holder = navigationData();
    if (!holder)
        return;
    // Written before either navigation: a form pushed below gets its pick-up location through this
    // holder, and a pop ends this screen.
    holder->setElement(LocationHolder::LOCATION, entry.xml);
    if (holder->flag(LocationHolder::NO_RESERVATION_VIEW)) {
        auto* form = new SearchFormData(this);
        form->setObject(SearchFormData::PICK_UP_LOCATION, holder);
        navigator()->pushView<NewReservationView>(form);
        return;
    }
    navigator()->popView();
}
