/*
 * Turns a page name or an event into one hit address and hands it to AnalyticsHttp. Both track
 * methods are thin: they build the address with the matching const URL method and pass it to the
 * private send(), which also counts and announces the hit. The URL methods can be called on their
 * own to see an address without sending it.
 */
#include "platform/analytics/PageViewTracker.h"

#include "platform/analytics/AnalyticsHttp.h"
#include "platform/foundation/Device.h"

PageViewTracker::PageViewTracker(const QString& collectionUrl, const QString& propertyId, const QString& mode,
                                 bool visualDebug, QObject* parent)
    : QObject(parent), m_url(collectionUrl), m_propertyId(propertyId), m_mode(mode), m_visualDebug(visualDebug)
{
}

QUrl PageViewTracker::pageviewUrl(const QString& pageName) const
{
    // The time stamp is read while the address is built, so two calls with the same page name can
    // give different addresses. m_visualDebug is not part of the query.
    return AnalyticsHttp::hitUrl(m_url, {{QStringLiteral("tid"), m_propertyId},
                                         {QStringLiteral("mode"), m_mode},
                                         {QStringLiteral("t"), QStringLiteral("pageview")},
                                         {QStringLiteral("dp"), pageName},
                                         {QStringLiteral("ts"), QString::number(Device::nowMs())}});
}

QUrl PageViewTracker::eventUrl(const QString& category, const QString& action, const QString& label, int value) const
{
    return AnalyticsHttp::hitUrl(m_url, {{QStringLiteral("tid"), m_propertyId},
                                         {QStringLiteral("mode"), m_mode},
                                         {QStringLiteral("t"), QStringLiteral("event")},
                                         {QStringLiteral("ec"), category},
                                         {QStringLiteral("ea"), action},
                                         {QStringLiteral("el"), label},
                                         {QStringLiteral("ev"), QString::number(value)},
                                         {QStringLiteral("ts"), QString::number(Device::nowMs())}});
}

void PageViewTracker::trackPageview(const QString& pageName) { send(pageviewUrl(pageName)); }

void PageViewTracker::trackEvent(const QString& category, const QString& action, const QString& label, int value)
{
    send(eventUrl(category, action, label, value));
}

void PageViewTracker::send(const QUrl& url)
{
    AnalyticsHttp::send(url);
    ++m_sent;
    // Emitted after the count has gone up, so a slot that reads hitsSent() already sees this hit
    // included.
    emit hitSent(url);
}
