/*
 * Turns one location element into display texts, a dial address, directions data and a prefilled
 * search form. The element stays in the navigation data and is read from there each time it is
 * needed; the members hold just the texts taken from it at activation. Without navigation data the
 * element is null and the texts are empty.
 */
#include "views/NearbyDetailsView.h"

#include "core/app/GeolocationManager.h"
#include "core/app/NavigationData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/Device.h"
#include "views/DirectionsView.h"
#include "views/NewReservationView.h"

#include <cmath>

namespace {

double numberOf(const QString& text, bool* ok)
{
    const double value = text.toDouble(ok);
    if (*ok && !std::isfinite(value))
        *ok = false;
    return value;
}

} // namespace

NearbyDetailsView::NearbyDetailsView(QQuickItem* parent) : LocationScreen(TITLE, parent) {}

XmlElement NearbyDetailsView::location() const { return navigationData() ? navigationData()->element(LOC) : XmlElement(); }

QString NearbyDetailsView::addressOf(const XmlElement& loc)
{
    // With all attributes present this gives, for example, "1 Main St", a line break, then "Miami,
    // FL UNITED STATES 33101"; without State the country follows the comma directly.
    QString out = loc.attribute(QStringLiteral("Addr1")) + u'\n' + loc.attribute(QStringLiteral("City")) + QStringLiteral(", ");
    if (loc.hasAttribute(QStringLiteral("State")))
        out += loc.attribute(QStringLiteral("State")) + u' ';
    return out + loc.attribute(QStringLiteral("CountryName")) + u' ' + loc.attribute(QStringLiteral("ZIP"));
}

QGeoCoordinate NearbyDetailsView::coordinateOf(const XmlElement& loc)
{
    // Each conversion overwrites its flag, so the two need separate ones; a missing attribute
    // reads as empty text and fails the parse.
    bool latOk = false;
    bool lngOk = false;
    const double lat = numberOf(loc.attribute(QStringLiteral("Lat")), &latOk);
    const double lng = numberOf(loc.attribute(QStringLiteral("Long")), &lngOk);
    if (!latOk || !lngOk)
        return {};
    // Out of range reads as invalid too, which the map refuses in the same way.
    return QGeoCoordinate(lat, lng);
}

void NearbyDetailsView::onActivate()
{
    const XmlElement loc = location();
    m_name = loc.attribute(QStringLiteral("Name"));
    // Without a location the screen stays empty rather than showing bare separators.
    m_address = loc.isNull() ? QString() : addressOf(loc);
    m_phone = loc.attribute(QStringLiteral("Phone"));
    emit locationChanged();
}

void NearbyDetailsView::dial() { Device::openUrl(dialUrl(m_phone)); }

QString NearbyDetailsView::dialUrl(const QString& phone)
{
    QString url = QStringLiteral("tel:");
    bool dialled = false;
    // For example, "+1 (305) 555-0100 #2" becomes "tel:+13055550100%232".
    for (const QChar c : phone) {
        if (c >= u'0' && c <= u'9')
            url += c;
        else if (c == u'*')
            url += c;
        else if (c == u'#')
            url += QStringLiteral("%23"); // a bare "#" would start the address's fragment
        else if (c == u'+' && !dialled)
            url += c;
        else
            continue;
        // Reached only for a kept character, so skipped ones do not use up the place of the "+":
        // "(+44) 20" still gives "tel:+4420".
        dialled = true;
    }
    return url;
}

void NearbyDetailsView::showDirections()
{
    auto* data = new NavigationData(this);
    // Set even when the coordinate is invalid, so the directions screen has to test it.
    data->set(DirectionsView::TO, QVariant::fromValue(coordinateOf(location())));
    if (GeolocationManager::isEnabled() && GeolocationManager::hasValidData())
        data->set(DirectionsView::FROM,
                  QVariant::fromValue(QGeoCoordinate(GeolocationManager::latitude(), GeolocationManager::longitude())));
    navigator()->pushView<DirectionsView>(data);
}

void NearbyDetailsView::reserve()
{
    auto* form = new SearchFormData(this);
    // The holder is created with the form as its argument, and the form also receives it as
    // pick-up location.
    auto* holder = new LocationHolder(form);
    holder->setLocation(location());
    form->setPickUpLocation(holder);
    navigator()->pushView<NewReservationView>(form);
}
