#pragma once

#include <QString>
#include <memory>
#include <optional>

// The currency conventions of one culture (a locale name such as "en-US" or "de_DE") from
// ICU, always with the Latin digits 0 to 9. A culture that ICU has no data for, and the
// empty culture, take the device's default locale, as a locale-aware formatter does.
class CultureCurrency {
public:
    explicit CultureCurrency(const QString& culture);
    ~CultureCurrency();
    CultureCurrency(const CultureCurrency&) = delete;
    CultureCurrency& operator=(const CultureCurrency&) = delete;

    // The culture's currency symbol ("$", "€", "£").
    QString symbol() const;
    // The amount with the symbol, the culture's separators, grouping and decimals ("$1,234.50").
    QString format(double amount) const;
    // Reads a text written in the culture's conventions, with or without the currency symbol,
    // strictly: the whole text must be the amount. Nothing when it is not one.
    std::optional<double> parse(const QString& text) const;

    // The longest leading part of `text` that forms a plain decimal number (blanks first are
    // skipped; sign, digits, one point, an exponent), as a number; nothing when there is none.
    static std::optional<double> leadingNumber(const QString& text);

private:
    struct Formats;
    std::unique_ptr<Formats> m_formats;
};
