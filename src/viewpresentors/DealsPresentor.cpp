/*
 * Requests the deals, wraps the `Special` elements of the reply in a fresh DealCollection and
 * supplies the predicate that collection filters with. The predicate calls back into this
 * presenter, so the search text and codes count as they are when the filter runs, not as they were
 * when the list was made.
 */
#include "viewpresentors/DealsPresentor.h"

#include "config/AppConfig.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"

DealsPresentor::DealsPresentor(QObject* parent) : BaseViewPresentor(parent) {}

void DealsPresentor::loadAllDeals()
{
    setState(LOADING);
    // A transport failure is not reported: the state stays "loading".
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("getdeals"), {{QStringLiteral("brand"), AppConfig::BRAND}}),
            this, [this](const ReplyEnvelope& reply) {
                QList<XmlElement> specials;
                if (reply.ok)
                    for (const XmlElement& list : reply.root.children(QStringLiteral("Specials")))
                        specials += list.children(QStringLiteral("Special"));
                // The former collection is deleted only after dealsChanged, and through the event
                // loop, so listeners can move to the new one while the old still exists.
                DealCollection* old = m_deals;
                m_deals = new DealCollection(specials, this);
                m_deals->setFilterFunction([this](const XmlElement& deal) { return filterFunction(deal); });
                emit dealsChanged();
                if (old)
                    old->deleteLater();
                setState(DEFAULT);
            });
}

bool DealsPresentor::filterFunction(const XmlElement& deal) const
{
    if (!m_searchString || m_searchString->size() < 3)
        return true;
    if (m_matchingLocCodes.isEmpty())
        return false;
    for (const XmlElement& locations : deal.children(QStringLiteral("Locations")))
        for (const XmlElement& loc : locations.children(QStringLiteral("Loc"))) {
            // The match is a substring test: a code "ABC01" passes for "ABC", and an empty entry
            // in the codes would pass every Loc.
            const QString code = loc.text();
            for (const QString& match : m_matchingLocCodes)
                if (code.contains(match))
                    return true;
        }
    return false;
}
