/*
 * Collects page variables and sends them as analytics hits. The setters store values and emit
 * variablesChanged; sendPage gathers them with pageVariables, beaconUrl puts the account and page
 * settings in front, and AnalyticsHttp sends the result. Switching sendOnLoad on schedules one
 * such beacon from the event loop.
 */
#include "platform/analytics/PageBeacon.h"

#include "platform/analytics/AnalyticsHttp.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAnalytics, "quorvel.analytics", QtWarningMsg)

PageBeacon::PageBeacon(QObject* parent) : QObject(parent) {}

void PageBeacon::setPageName(const QString& name)
{
    m_pageName = name;
    emit variablesChanged();
}

void PageBeacon::setProp(int n, const QString& value)
{
    m_props.insert(n, value);
    emit variablesChanged();
}

void PageBeacon::setEVar(int n, const QString& value)
{
    m_eVars.insert(n, value);
    emit variablesChanged();
}

void PageBeacon::setEvents(const QString& events)
{
    m_events = events;
    emit variablesChanged();
}

void PageBeacon::setProducts(const QString& products)
{
    m_products = products;
    emit variablesChanged();
}

void PageBeacon::setPage(const QString& pageName)
{
    setPageName(pageName);
    const QStringList parts = pageName.split(u':');
    // "a:b:c:d" gives the props a, a:b and a:b:c. A shorter name repeats in full: "a" sets all
    // three to a, so no prop keeps a part of the previous page's name.
    for (int n = 1; n <= 3; ++n)
        setProp(n, parts.mid(0, std::min<qsizetype>(n, parts.size())).join(u':'));
}

void PageBeacon::setSendOnLoad(bool on)
{
    if (m_sendOnLoad == on)
        return;
    m_sendOnLoad = on;
    emit settingsChanged();
    // The flag is not cleared when the setting goes off, so switching it off and on again
    // schedules no second beacon.
    if (on && !m_loadScheduled) {
        // "Ready" is after the code that switched it on has set the page variables too.
        m_loadScheduled = true;
        ErrorGuard::later(this, [this] { sendLoadBeacon(); });
    }
}

void PageBeacon::sendLoadBeacon()
{
    // Checked again because the setting may have been switched off since the beacon was scheduled.
    if (m_sendOnLoad)
        sendPage();
}

QVariantMap PageBeacon::pageVariables() const
{
    QVariantMap vars;
    // Tests for null, not empty: a name set to "" is still included, one never set is left out.
    if (!m_pageName.isNull())
        vars.insert(QStringLiteral("pageName"), m_pageName);
    for (auto it = m_props.cbegin(); it != m_props.cend(); ++it)
        vars.insert(QStringLiteral("prop%1").arg(it.key()), it.value());
    for (auto it = m_eVars.cbegin(); it != m_eVars.cend(); ++it)
        vars.insert(QStringLiteral("eVar%1").arg(it.key()), it.value());
    if (!m_events.isNull())
        vars.insert(QStringLiteral("events"), m_events);
    if (!m_products.isNull())
        vars.insert(QStringLiteral("products"), m_products);
    return vars;
}

QUrl PageBeacon::beaconUrl(const QVariantMap& variables) const
{
    AnalyticsHttp::Variables query{
        {QStringLiteral("rs"), account},
        {QStringLiteral("ns"), visitorNamespace},
        {QStringLiteral("ch"), charSet},
        {QStringLiteral("cc"), currencyCode},
        {QStringLiteral("pageURL"), pageURL},
        {QStringLiteral("ts"), QString::number(Device::nowMs())},
    };
    // The map iterates in key order, compared as text, so prop10 comes before prop2 in the query.
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        if (it.value().isNull())
            continue;
        query.append({it.key(), it.value().toString()});
    }
    // The secure server wins whenever it is set.
    const QString server = trackingServerSecure.isEmpty() ? trackingServer : trackingServerSecure;
    return AnalyticsHttp::hitUrl(server, query);
}

void PageBeacon::send(const QVariantMap& variables)
{
    // Built once because it holds the current time; beaconSent must carry the same address that
    // was sent.
    const QUrl url = beaconUrl(variables);
    if (debugTracking)
        qCDebug(lcAnalytics) << "beacon" << account << variables.value(QStringLiteral("pageName")).toString();
    AnalyticsHttp::send(url);
    // Counts calls, not deliveries: AnalyticsHttp::send returns no result, so a dropped hit counts
    // too.
    ++m_sent;
    emit beaconSent(url);
}

void PageBeacon::sendPage() { send(pageVariables()); }
