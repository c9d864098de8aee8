#pragma once

#include <QSharedPointer>
#include <QString>
#include <optional>

class CustomCurrencyFormatter;

// The currency formatter of a rate's culture (a locale name such as "en-US" or "de_DE"). A
// culture that ICU has no data for, and the empty culture, take the device's locale, and a
// device locale without a currency (the POSIX locale) takes en_US.
class CultureCurrency {
public:
    // The locale name the formatter is made for.
    static QString localeFor(const QString& culture);
    static QSharedPointer<CustomCurrencyFormatter> formatterFor(const QString& culture);

    // The longest leading part of `text` that forms a plain decimal number (blanks first are
    // skipped; sign, digits, one point, an exponent), as a number; nothing when there is none.
    static std::optional<double> leadingNumber(const QString& text);
};
