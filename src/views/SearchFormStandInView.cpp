/*
 * Pushes the search form screen and, at each activation, turns the pick-up holder in its
 * navigation data into the two texts the layout shows.
 */
#include "views/SearchFormStandInView.h"

#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"

SearchFormStandInView::SearchFormStandInView(QQuickItem* parent) : LocationScreen(QStringLiteral("New Reservation"), parent) {}

void SearchFormStandInView::open(ViewNavigator* navigator, SearchFormData* data)
{
    navigator->pushView(screenOrStandIn(SEARCH_FORM, QStringLiteral("SearchFormStandInView")), data);
}

void SearchFormStandInView::onActivate()
{
    const NavigationData* data = navigationData();
    const NavigationData* holder = data ? data->object(SearchFormData::PICK_UP_LOCATION) : nullptr;
    // A missing data object or holder gives a null element and so the prompt text; a location
    // gives, for name "X", "Pick-up location: X".
    const XmlElement loc = holder ? holder->element(LocationHolder::LOCATION) : XmlElement();
    m_pickup = loc.isNull() ? QStringLiteral("Pick-up location: enter location")
                            : QStringLiteral("Pick-up location: ") + loc.attribute(QStringLiteral("Name"));
    const QString promo = holder ? holder->text(LocationHolder::PROMO_CODE) : QString();
    m_promo = promo.isEmpty() ? QString() : QStringLiteral("Promotion code: ") + promo;
    emit textsChanged();
}
