/*
 * Chooses the locale for a rate's currency formatter and reads plain numbers from the start of a
 * text. A name is parsed into an ICU locale and then probed for currency data; localeFor probes
 * the culture, then the device's locale, and ends at en_US without a probe.
 */
#include "vehicleTypes/CultureCurrency.h"

#include "utils/CustomCurrencyFormatter.h"

#include <QRegularExpression>
#include <cstring>
#include <memory>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

namespace {

icu::Locale icuLocale(const QByteArray& name)
{
    UErrorCode status = U_ZERO_ERROR;
    // Language tags use hyphens, so "de_DE" is tried as "de-DE" on a copy; the unchanged name is
    // the second attempt when that yields no language.
    icu::Locale locale = icu::Locale::forLanguageTag(QByteArray(name).replace('_', '-').constData(), status);
    if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == '\0')
        locale = icu::Locale::createFromName(name.constData());
    return locale;
}

// True when ICU holds data of the locale's own language and a currency for it (a language
// without a region, the POSIX locale and unknown names have none).
bool hasCurrencyData(const icu::Locale& locale)
{
    if (locale.isBogus() || std::strcmp(locale.getVariant(), "POSIX") == 0)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> probe(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status) || !probe)
        return false;
    // ICU can fall back to other data for an unknown language without failing, so the language of
    // the data it really used is compared with the one requested.
    const icu::Locale valid = probe->getLocale(ULOC_VALID_LOCALE, status);
    if (U_FAILURE(status) || std::strcmp(valid.getLanguage(), locale.getLanguage()) != 0)
        return false;
    const char16_t* code = probe->getCurrency();
    // XXX is the ISO 4217 code for "no currency".
    return code && code[0] != 0 && icu::UnicodeString(code) != icu::UnicodeString(u"XXX");
}

} // namespace

QString CultureCurrency::localeFor(const QString& culture)
{
    const QByteArray name = culture.trimmed().toLatin1();
    if (!name.isEmpty() && hasCurrencyData(icuLocale(name)))
        return QString::fromLatin1(name);
    const QString device = CustomCurrencyFormatter::deviceLocaleName();
    return hasCurrencyData(icuLocale(device.toLatin1())) ? device : QStringLiteral("en_US");
}

QSharedPointer<CustomCurrencyFormatter> CultureCurrency::formatterFor(const QString& culture)
{
    return QSharedPointer<CustomCurrencyFormatter>::create(localeFor(culture));
}

std::optional<double> CultureCurrency::leadingNumber(const QString& text)
{
    // The exponent counts only with digits after it, so "12e" gives 12; "45.50 USD" gives 45.5 and
    // "1,234" gives 1.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = m.captured(1).toDouble(&ok);
    // A match can still fail to convert, for example when "1e999" overflows a double.
    return ok ? std::optional<double>(value) : std::nullopt;
}
