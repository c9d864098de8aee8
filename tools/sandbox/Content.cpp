/*
 * Holds the sandbox's brand texts and country records, built afresh from the current options on
 * each call, so nothing is cached or shared. A lookup brings the caller's GUID into one standard
 * spelling, then compares it with each entry of the full list. The country records carry a consent
 * text with the policy version, and a page path whose GUID is also that of an entry in the list.
 */
#include "Content.h"

#include "SandboxContext.h"

namespace {

// Takes off outer blanks and at most one brace at each end, then puts both braces back: "ab-1}"
// and " {AB-1}" both become "{AB-1}".
QString normalGuid(QString guid)
{
    guid = guid.trimmed();
    if (guid.startsWith(u'{'))
        guid.remove(0, 1);
    if (guid.endsWith(u'}'))
        guid.chop(1);
    return QStringLiteral("{%1}").arg(guid.toUpper());
}

const char kPrivacyPageGuid[] = "3DCF3E0A-1AC0-4E5D-9D52-82A3D3393CC2";

} // namespace

namespace Content {

QList<ContentTerm> terms(const SandboxContext& c)
{
    const SandboxOptions& o = c.options;
    const QString redirectUrl = o.mobileRedirectUrl.isEmpty() ? c.origin + QStringLiteral("/mobile/") : o.mobileRedirectUrl;
    // Write each GUID here in braces and upper case: term() compares exactly, so another spelling
    // would never be found. The redirect entry packs three values into one text, such as
    // "true|<url>|<message>".
    return {
        {QStringLiteral("{CE6F8A76-C601-4DE1-9303-533577B98985}"), QStringLiteral("Privacy Policy Popup Switch"),
         o.privacyConsent ? QStringLiteral("ON") : QStringLiteral("OFF")},
        {QStringLiteral("{0A2E5FD2-C146-422A-BD91-46D292D0BB52}"), QStringLiteral("Privacy Policy Version"), o.privacyVersion},
        {QStringLiteral("{16066482-BB7E-4FF2-AFD7-DB5E60D2CED2}"), QStringLiteral("Mobile Web Redirect"),
         QStringLiteral("%1|%2|%3").arg(o.mobileRedirect ? QStringLiteral("true") : QStringLiteral("false"), redirectUrl,
                                        o.mobileRedirectMessage)},
        {QStringLiteral("{C762F279-075E-4784-A634-181E86266A33}"), QStringLiteral("PlatePass Check Box"), o.tollCheckBoxText},
        {QStringLiteral("{014279B4-4A89-4430-9E74-BE5BD9E3043E}"), QStringLiteral("PlatePass Details"), o.tollDetailsText},
        {QStringLiteral("{09B040EE-4F76-44AF-93C1-AB3841AB7C9B}"), QStringLiteral("PlatePass Error"), o.tollErrorText},
        {QStringLiteral("{3DCF3E0A-1AC0-4E5D-9D52-82A3D3393CC2}"), QStringLiteral("Privacy Policy Page"),
         QStringLiteral("Privacy Policy")},
        {QStringLiteral("{67964EF9-765A-4717-8EAE-E9DA3D73F8DE}"), QStringLiteral("Terms of Use Page"), QStringLiteral("Terms of Use")},
        {QStringLiteral("{7BC02A13-9F0A-49F9-968A-CA11D541241B}"), QStringLiteral("Privacy Policy Page (sister brand)"),
         QStringLiteral("Privacy Policy")},
        {QStringLiteral("{E4232F6E-0EBA-4CDF-A117-E1AFB5A3ED2C}"), QStringLiteral("Terms of Use Page (sister brand)"),
         QStringLiteral("Terms of Use")},
    };
}

std::optional<ContentTerm> term(const SandboxContext& c, const QString& guid)
{
    // A blank GUID would turn into "{}"; it is answered before the list is built.
    if (guid.trimmed().isEmpty())
        return std::nullopt;
    const QString key = normalGuid(guid);
    for (const ContentTerm& t : terms(c))
        if (t.guid == key)
            return t;
    return std::nullopt;
}

QList<CountryRecord> countries(const SandboxContext& c)
{
    const QString path = QStringLiteral("/PrivacyPolicy.aspx?hideprivpopup=true&GUID=") + QLatin1String(kPrivacyPageGuid);
    const QString consent = QStringLiteral(
        "We have updated our Privacy Policy (version %1). Tap here to read how we use and protect your personal "
        "information.").arg(c.options.privacyVersion);
    // The values follow the field order of CountryRecord. All are strings, so two swapped ones
    // would still compile.
    return {
        {QStringLiteral("UNITED STATES"), QStringLiteral("US"), QStringLiteral("en-US"), QStringLiteral("USD"), QStringLiteral("1"),
         QStringLiteral("Yes, e-mail me special offers and discounts from Quorvel."), consent, path},
        {QStringLiteral("CANADA"), QStringLiteral("CA"), QStringLiteral("en-CA"), QStringLiteral("CAD"), QStringLiteral("1"),
         QStringLiteral("Yes, send me Quorvel offers by e-mail. I can unsubscribe at any time."), consent, path},
    };
}

} // namespace Content
