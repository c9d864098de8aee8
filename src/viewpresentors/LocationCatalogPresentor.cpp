/*
 * Fetches and holds the location list for the presenters derived from it, and supplies the helpers
 * that flatten the list and title-case its texts. A successful reply and a list set by a caller
 * both pass through setLocationsData, so subclasses build in one place.
 */
#include "viewpresentors/LocationCatalogPresentor.h"

#include "config/AppConfig.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"

namespace {

const QString LOCS = QStringLiteral("Locs");
const QString LOC = QStringLiteral("Loc");
const QString US = QStringLiteral("us");

} // namespace

LocationCatalogPresentor::LocationCatalogPresentor(QObject* parent) : BaseViewPresentor(parent) {}

void LocationCatalogPresentor::setLocationsData(const QList<XmlElement>& locs)
{
    _locationsData = locs;
    buildFromLocations();
    emit locationsLoaded();
}

void LocationCatalogPresentor::loadAllLocations()
{
    setState(LOADING);
    // The presenter is the context: once its screen has gone, a late reply does nothing.
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("locations"), {{QStringLiteral("brand"), AppConfig::BRAND}}),
            this, [this](const ReplyEnvelope& reply) {
                // A refused reply keeps the list already held. On success the subclass has built
                // and locationsLoaded has gone out before the state turns "default".
                if (reply.ok)
                    setLocationsData(reply.root.children(LOCS));
                setState(DEFAULT);
            });
}

QList<XmlElement> LocationCatalogPresentor::locElements(const QList<XmlElement>& locs)
{
    QList<XmlElement> out;
    for (const XmlElement& list : locs)
        out.append(list.children(LOC));
    return out;
}

QString LocationCatalogPresentor::toTitleCaseWord(const QString& word)
{
    if (word.isEmpty())
        return word;
    // The first character may be a surrogate pair.
    const qsizetype first = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
    return word.left(first).toUpper() + word.mid(first);
}

QString LocationCatalogPresentor::toTitleCase(const QString& text)
{
    const QString lower = text.toLower();
    // A lone word skips the special cases below, so "US" becomes "Us" and "THE" becomes "The",
    // while "THE PORT OF US" becomes "the Port Of US".
    if (!text.contains(u' '))
        return toTitleCaseWord(lower);
    // Keeping the empty parts lets join restore runs of spaces exactly.
    QStringList words = lower.split(u' ', Qt::KeepEmptyParts);
    for (QString& w : words) {
        if (SPECIAL_WORDS.contains(w))
            continue;
        w = w == US ? QStringLiteral("US") : toTitleCaseWord(w);
    }
    return words.join(u' ');
}
