#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The currency formatter of the charge displays: the platform's (ICU) currency format of a
// locale, with the Latin digits 0-9 whatever the locale's own digits are. Made for the
// device's locale unless a locale name ("en_US", "de-DE") is given. Parsing is strict, so a
// text in another locale's convention is not misread ("45.50" is no amount in de_DE).
class CustomCurrencyFormatter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY localeChanged)
public:
    explicit CustomCurrencyFormatter(QObject* parent = nullptr);
    explicit CustomCurrencyFormatter(const QString& localeName, QObject* parent = nullptr);
    ~CustomCurrencyFormatter() override;

    // The device's locale name ("en_US" when the system names none).
    static QString deviceLocaleName();

    QString locale() const { return m_locale; }
    void setLocale(const QString& localeName);

    // The locale's currency symbol, which screens put straight before amounts.
    QString currencySymbol() const;

    // The amount as currency text of the locale ("$1,234.50").
    Q_INVOKABLE QString format(double amount) const;
    // A text holding a plain number ("1234.5", as the service writes amounts), formatted;
    // the empty text when it holds no number.
    Q_INVOKABLE QString formatText(const QString& text) const;
    // A currency text of the locale, with or without the symbol, as a number; not-a-number
    // when the whole text is not such an amount.
    Q_INVOKABLE double parse(const QString& text) const;
    // The parsed amount formatted again when the text parses; otherwise the text formatted
    // as a plain number.
    Q_INVOKABLE QString formatSafe(const QString& text) const;

signals:
    void localeChanged();

private:
    void build();

    struct Formats;
    QString m_locale;
    std::unique_ptr<Formats> m_formats;
};
