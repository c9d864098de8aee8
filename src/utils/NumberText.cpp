/*
 * Reads plain decimal texts and writes doubles back from their shortest round-trip digits. Both
 * writers start from the same digit string, and fixed() rounds on those digits rather than on the
 * binary value, so its result agrees with the number as it reads.
 */
#include "utils/NumberText.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NumberText {

namespace {

// The shortest round-trip text of a finite, non-negative value, in positional form. It has at
// most 17 significant digits and 323 leading zeros after the point, or 309 digits before it.
std::string shortestPositional(double value)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    // to_chars writes no ending null, so result.ptr marks where the text stops.
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : std::string("0");
}

} // namespace

std::optional<double> parse(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?\s*$)"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double read(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return parse(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

QString plain(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0");
    const std::string digits = shortestPositional(std::fabs(value));
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

QString fixed(double value)
{
    if (!std::isfinite(value))
        return {};
    std::string digits = shortestPositional(std::fabs(value));
    const std::size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // The third decimal alone decides: 2.675 splits into "2" and "675", and its final 5 later
    // turns "267" into "268".
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string number = whole + fraction; // the value in hundredths
    if (roundUp) {
        // Adds one hundredth with carry: 9.995 arrives as "999", turns to "000" and gains a
        // leading 1, so the text is "10.00".
        std::size_t i = number.size();
        while (i > 0) {
            --i;
            if (number[i] == '9') {
                number[i] = '0';
            } else {
                ++number[i];
                break;
            }
            if (i == 0)
                number.insert(number.begin(), '1');
        }
    }
    // -0.004 ends as "000" and is written "0.00", without the minus.
    const bool zero = number.find_first_not_of('0') == std::string::npos;
    // There are at least three digits here, one or more whole and two decimal, so the subtraction
    // can't wrap.
    std::string text = number.substr(0, number.size() - 2) + '.' + number.substr(number.size() - 2);
    if (value < 0 && !zero)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace NumberText
