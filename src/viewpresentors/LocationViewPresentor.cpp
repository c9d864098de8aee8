/*
 * Looks up a location by its code in the inherited list: both public look-ups go through find,
 * which reads whatever list is held at the time of the call.
 */
#include "viewpresentors/LocationViewPresentor.h"

namespace {

const QString CODE = QStringLiteral("Code");
const QString LOC = QStringLiteral("Loc");

} // namespace

LocationViewPresentor::LocationViewPresentor(QObject* parent) : LocationCatalogPresentor(parent) {}

XmlElement LocationViewPresentor::find(const QString& code) const
{
    // Kept in a local because locationsData returns by value; the loop needs the list to outlive
    // the expression.
    const std::optional<QList<XmlElement>> data = locationsData();
    if (!data)
        return {};
    for (const XmlElement& list : *data)
        for (const XmlElement& loc : list.children(LOC))
            if (loc.hasAttribute(CODE) && loc.attribute(CODE) == code)
                return loc;
    return {};
}

QString LocationViewPresentor::getLocationNameByCode(const QString& code) const
{
    return find(code).attribute(QStringLiteral("Name"));
}

XmlElement LocationViewPresentor::getLocationByCode(const QString& code) const
{
    const XmlElement loc = find(code);
    // The copy keeps a caller's changes out of the shared list.
    return loc.isNull() ? XmlElement() : loc.copy();
}
