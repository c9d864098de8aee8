/*
 * Turns the loaded location list into the sorted, duplicate-free entries a list screen shows.
 * setNextAttribute and setAvilableLocations store what buildFromLocations later reads; neither
 * rebuilds the entries, so both have to be set before the list is. buildFromLocations replaces the
 * entries as a whole, and allLocationsList converts them for QML.
 */
#include "viewpresentors/PickLocationViewPresentor.h"

#include <QHash>
#include <algorithm>

namespace {

const QString CODE = QStringLiteral("Code");
const QString LOC = QStringLiteral("Loc");

} // namespace

PickLocationViewPresentor::PickLocationViewPresentor(QObject* parent) : LocationCatalogPresentor(parent) {}

void PickLocationViewPresentor::setNextAttribute(const QString& attribute)
{
    if (assign(_nextAttribute, attribute))
        emit nextAttributeChanged();
}

void PickLocationViewPresentor::setAvilableLocations(const std::optional<QList<XmlElement>>& locations)
{
    _avilableLocations = locations;
    if (!locations) {
        _allowedCodes.reset();
        return;
    }
    QSet<QString> codes;
    for (const XmlElement& deal : *locations)
        for (const XmlElement& loc : deal.children(LOC))
            codes.insert(loc.text());
    _allowedCodes = std::move(codes);
}

QVariantList PickLocationViewPresentor::allLocationsList() const
{
    QVariantList out;
    if (!_allLocations)
        return out;
    out.reserve(_allLocations->size());
    for (const LocationEntry& e : *_allLocations)
        out.append(QVariantMap{{QStringLiteral("label"), e.label}, {QStringLiteral("xml"), QVariant::fromValue(e.xml)}});
    return out;
}

bool PickLocationViewPresentor::labelLess(const QString& a, const QString& b)
{
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

void PickLocationViewPresentor::buildFromLocations()
{
    QList<LocationEntry> entries;
    QSet<QString> seen;
    const QList<XmlElement> locs = locElements(locationsData().value_or(QList<XmlElement>{}));
    seen.reserve(locs.size());
    for (const XmlElement& loc : locs) {
        // With a limit set, a location whose Code is not in the set is dropped before its value is
        // looked at, so it cannot claim a value from an allowed location further down.
        if (_allowedCodes && !_allowedCodes->contains(loc.attribute(CODE)))
            continue;
        const QString value = loc.attribute(_nextAttribute);
        // Values are compared before title-casing, so two spellings that differ in case give two
        // entries.
        if (value.isEmpty() || seen.contains(value))
            continue;
        seen.insert(value);
        entries.append({toTitleCase(value), loc});
    }
    // Stable, so entries with equal labels stay in list order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LocationEntry& a, const LocationEntry& b) { return labelLess(a.label, b.label); });
    _allLocations = std::move(entries);
}
