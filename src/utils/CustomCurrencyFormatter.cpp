/*
 * Wraps two ICU formats of one locale, one for currency and one for plain numbers, and rebuilds
 * them together when the locale changes. Both constructors end in build(), so the holder of the
 * formats exists before any other method uses it, though either format inside it can be null.
 * Reading tries the currency format first and the number format second; writing uses the currency
 * format alone.
 */
#include "utils/CustomCurrencyFormatter.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The locale with its numbers switched to the Latin digits.
icu::Locale latinLocale(const QString& name)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name.toLatin1().replace('_', '-').constData(), status);
    if (U_FAILURE(status) || locale.isBogus() || QString::fromLatin1(locale.getLanguage()).isEmpty()) {
        // The failed status must be cleared first: ICU calls do nothing when handed one, and
        // setKeywordValue below uses the same variable.
        status = U_ZERO_ERROR;
        locale = icu::Locale(name.toLatin1().constData());
    }
    locale.setKeywordValue("numbers", "latn", status);
    return locale;
}

std::unique_ptr<icu::NumberFormat> strictFormat(icu::NumberFormat* format)
{
    std::unique_ptr<icu::NumberFormat> result(format);
    if (result)
        result->setLenient(false);
    return result;
}

double strictParse(const icu::NumberFormat* format, const QString& text)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!format || text.isEmpty())
        return nan;
    const icu::UnicodeString input = toIcu(text);
    icu::Formattable value;
    icu::ParsePosition position(0);
    format->parse(input, value, position);
    // ICU stops at the first character it can't use, so "12abc" ends at index 2 of 5 and counts as
    // no number.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return nan;
    UErrorCode status = U_ZERO_ERROR;
    const double number = value.getDouble(status);
    return U_SUCCESS(status) ? number : nan;
}

} // namespace

// Either pointer is null when ICU could not build that format, so the methods that use them check
// for that.
struct CustomCurrencyFormatter::Formats {
    std::unique_ptr<icu::NumberFormat> currency;
    std::unique_ptr<icu::NumberFormat> number;
};

CustomCurrencyFormatter::CustomCurrencyFormatter(QObject* parent) : CustomCurrencyFormatter(deviceLocaleName(), parent) {}

CustomCurrencyFormatter::CustomCurrencyFormatter(const QString& localeName, QObject* parent)
    : QObject(parent), m_locale(localeName)
{
    build();
}

// Defined here, where Formats is complete, because unique_ptr needs the full type to delete it.
CustomCurrencyFormatter::~CustomCurrencyFormatter() = default;

QString CustomCurrencyFormatter::deviceLocaleName()
{
    const QString name = QLocale::system().name();
    return name.isEmpty() || name == QLatin1String("C") ? QStringLiteral("en_US") : name;
}

void CustomCurrencyFormatter::setLocale(const QString& localeName)
{
    if (localeName == m_locale)
        return;
    m_locale = localeName;
    // The new formats must be in place before the signal, as its receivers may read
    // currencySymbol() at once.
    build();
    emit localeChanged();
}

void CustomCurrencyFormatter::build()
{
    const icu::Locale locale = latinLocale(m_locale);
    auto formats = std::make_unique<Formats>();
    UErrorCode status = U_ZERO_ERROR;
    // Ownership is taken before the status check, so an object returned along with a failure is
    // still freed.
    formats->currency = strictFormat(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status))
        formats->currency.reset();
    status = U_ZERO_ERROR;
    formats->number = strictFormat(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status))
        formats->number.reset();
    m_formats = std::move(formats);
}

QString CustomCurrencyFormatter::currencySymbol() const
{
    // The cast also gives null for a null format, so a failed build ends in the empty text.
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(m_formats->currency.get());
    if (!decimal)
        return {};
    return fromIcu(decimal->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
}

QString CustomCurrencyFormatter::format(double amount) const
{
    if (!m_formats->currency || !std::isfinite(amount))
        return {};
    icu::UnicodeString out;
    m_formats->currency->format(amount, out);
    return fromIcu(out);
}

QString CustomCurrencyFormatter::formatText(const QString& text) const
{
    bool ok = false;
    // Reads with a decimal point whatever m_locale is, unlike parse().
    const double amount = text.trimmed().toDouble(&ok);
    return ok ? format(amount) : QString();
}

double CustomCurrencyFormatter::parse(const QString& text) const
{
    const QString trimmed = text.trimmed();
    const double amount = strictParse(m_formats->currency.get(), trimmed);
    return std::isnan(amount) ? strictParse(m_formats->number.get(), trimmed) : amount;
}

QString CustomCurrencyFormatter::formatSafe(const QString& text) const
{
    const double amount = parse(text);
    // In de_DE "45.50" fails parse() and is then read as the plain number 45.5, while "45,50"
    // parses directly.
    return std::isnan(amount) ? formatText(text) : format(amount);
}
