#include "vehicleTypes/CultureCurrency.h"

#include <QRegularExpression>
#include <cstring>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

namespace {

QString fromIcu(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

// True when ICU holds data of the locale's own language and a currency for it (a language
// without a region, the POSIX locale and unknown names have none).
bool hasCurrencyData(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> probe(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status) || !probe)
        return false;
    const icu::Locale valid = probe->getLocale(ULOC_VALID_LOCALE, status);
    if (U_FAILURE(status) || std::strcmp(valid.getLanguage(), locale.getLanguage()) != 0
        || std::strcmp(locale.getVariant(), "POSIX") == 0)
        return false;
    const char16_t* code = probe->getCurrency();
    return code && code[0] != 0 && icu::UnicodeString(code) != icu::UnicodeString(u"XXX");
}

// The locale of a culture name. A name ICU knows nothing of takes the device's default
// locale, and a default without a currency (the POSIX locale) takes en_US.
icu::Locale localeFor(const QString& culture)
{
    icu::Locale locale;
    const QByteArray name = culture.trimmed().toLatin1();
    bool known = false;
    if (!name.isEmpty()) {
        UErrorCode status = U_ZERO_ERROR;
        locale = icu::Locale::forLanguageTag(name.constData(), status);
        if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == '\0')
            locale = icu::Locale::createFromName(name.constData());
        known = hasCurrencyData(locale);
    }
    if (!known) {
        locale = icu::Locale::getDefault();
        if (!hasCurrencyData(locale))
            locale = icu::Locale("en", "US");
    }
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("numbers", "latn", status);
    return locale;
}

bool parseWhole(const icu::NumberFormat& format, const QString& text, double& value)
{
    const icu::UnicodeString source = toIcu(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format.parse(source, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length() || source.isEmpty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    value = result.getDouble(status);
    return U_SUCCESS(status);
}

} // namespace

struct CultureCurrency::Formats {
    std::unique_ptr<icu::NumberFormat> currency;
    std::unique_ptr<icu::NumberFormat> number;
};

CultureCurrency::CultureCurrency(const QString& culture) : m_formats(std::make_unique<Formats>())
{
    const icu::Locale locale = localeFor(culture);
    UErrorCode status = U_ZERO_ERROR;
    m_formats->currency.reset(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status))
        m_formats->currency.reset();
    status = U_ZERO_ERROR;
    m_formats->number.reset(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status))
        m_formats->number.reset();
    // Strict: a lenient parse reads "45.50" as 4550 where the point groups thousands.
    if (m_formats->currency)
        m_formats->currency->setLenient(false);
    if (m_formats->number)
        m_formats->number->setLenient(false);
}

CultureCurrency::~CultureCurrency() = default;

QString CultureCurrency::symbol() const
{
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(m_formats->currency.get());
    if (!decimal)
        return {};
    return fromIcu(decimal->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
}

QString CultureCurrency::format(double amount) const
{
    if (!m_formats->currency)
        return QString::number(amount, 'f', 2);
    icu::UnicodeString out;
    m_formats->currency->format(amount, out);
    return fromIcu(out);
}

std::optional<double> CultureCurrency::parse(const QString& text) const
{
    double value = 0;
    if (m_formats->currency && parseWhole(*m_formats->currency, text, value))
        return value;
    if (m_formats->number && parseWhole(*m_formats->number, text, value))
        return value;
    return std::nullopt;
}

std::optional<double> CultureCurrency::leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = m.captured(1).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
