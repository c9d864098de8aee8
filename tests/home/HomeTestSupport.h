#pragma once

// Scripted content replies for the home menu: the three content items by their GUID and the
// country data, answered by a fake transport; and the pop-ups open in a window.

#include "config/AppConfig.h"
#include "core/app/PopUpManager.h"
#include "utils/FakeServiceTransport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

namespace HomeTest {

inline QString xmlText(QString text)
{
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('"', "&quot;");
}

// An "ok" content reply whose term is `text`.
inline QString termReply(const QString& text)
{
    return QStringLiteral("<Response status=\"ok\"><SiteCoreTerm Guid=\"g\" Name=\"n\" Description=\"%1\"/></Response>")
        .arg(xmlText(text));
}

inline const QString kErrorReply = QStringLiteral("<Response status=\"error\"><error code=\"500\" msg=\"down\"/></Response>");
inline const QString kConsentText = QStringLiteral("We have updated our Privacy Policy. Tap here to read it.");
inline const QString kPolicyPath = QStringLiteral("/PrivacyPolicy.aspx");

inline QString countryReply(const QString& privacy = kConsentText, const QString& path = kPolicyPath)
{
    return QStringLiteral("<Response status=\"ok\"><CountryData><Countries><Country Name=\"United States\" Code=\"US\" "
                          "PrivacyPolicy=\"%1\" PolicyPath=\"%2\"/></Countries></CountryData></Response>")
        .arg(xmlText(privacy), xmlText(path));
}

// What each content request gets: a reply text, or nothing (held without an answer).
struct ContentScript {
    std::optional<QString> flag;
    std::optional<QString> version;
    std::optional<QString> redirect = termReply(QStringLiteral("false|https://127.0.0.1:1/m/|Go"));
    std::optional<QString> country = countryReply();
};

inline std::optional<FakeOutcome> outcome(const std::optional<QString>& reply)
{
    return reply ? FakeOutcome::reply(*reply) : FakeOutcome::noAnswer();
}

inline void script(FakeServiceTransport& fake, const ContentScript& s)
{
    fake.setHandler([s](const ServiceRequest& request) -> std::optional<FakeOutcome> {
        const QString guid = FakeServiceTransport::valuesOf(request).value(QStringLiteral("guid"));
        if (request.functionName == QLatin1String("countrydata"))
            return outcome(s.country);
        if (guid == AppConfig::guidForSitecorePrivacyFlag)
            return outcome(s.flag);
        if (guid == AppConfig::guidForSitecorePrivacyVersion)
            return outcome(s.version);
        if (guid == AppConfig::guidMobileWebUrlFlag)
            return outcome(s.redirect);
        return std::nullopt;
    });
}

// The open pop-ups of a kind, in the order they opened.
template <class T>
QList<T*> popUps(QQuickWindow* window)
{
    QList<T*> out;
    for (QQuickItem* item : PopUpManager::popUps(window))
        if (auto* p = qobject_cast<T*>(item))
            out.append(p);
    return out;
}

} // namespace HomeTest
