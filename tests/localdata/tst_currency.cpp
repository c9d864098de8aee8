/*
 * Checks how CustomCurrencyFormatter writes and reads amounts of money in several locales. Qt Test
 * runs the private slots as tests and calls a slot with a matching _data function once for each
 * row. Every test builds its own formatter, so no formatter state passes from one to the next. The
 * escapes in the expected texts spell out the euro sign, the pound sign and the no-break space,
 * which are hard to tell apart or see in source.
 */
#include "utils/CustomCurrencyFormatter.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {

// Digits other than 0-9 (Arabic-Indic, Devanagari, Bengali, ...).
bool onlyLatinDigits(const QString& text)
{
    // QChar::isDigit accepts decimal digits of any script, so the range check picks out those
    // beyond 0-9. Text without digits passes, even empty text, so callers must check separately
    // that something was written.
    for (QChar c : text) {
        if (c.isDigit() && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

} // namespace

class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void unitedStates()
    {
        CustomCurrencyFormatter f("en_US");
        QCOMPARE(f.currencySymbol(), QStringLiteral("$"));
        QCOMPARE(f.format(1234.5), QStringLiteral("$1,234.50"));
        QCOMPARE(f.format(0), QStringLiteral("$0.00"));
        QCOMPARE(f.format(-12.5), QStringLiteral("-$12.50"));
        QCOMPARE(f.parse("$1,234.50"), 1234.5);
        QCOMPARE(f.parse("1,234.50"), 1234.5);
        QCOMPARE(f.parse(" 45.50 "), 45.5);
        // NaN is the mark for text that is no amount. It compares unequal even to itself, so isnan
        // is needed instead of QCOMPARE with a value.
        QVERIFY(std::isnan(f.parse("abc")));
        QVERIFY(std::isnan(f.parse("")));
        QVERIFY(std::isnan(f.parse("12abc")));
    }

    void formatSafe_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en currency text") << "en_US" << "$12.00" << "$12.00";
        QTest::newRow("en plain number") << "en_US" << "12.5" << "$12.50";
        QTest::newRow("en no number") << "en_US" << "twelve" << "";
        QTest::newRow("de own convention") << "de_DE" << "1.234,50\u00a0\u20ac" << "1.234,50\u00a0\u20ac";
        // The point is not the German decimal sign, yet formatSafe takes 45.50 as forty-five and a
        // half and rewrites it with a comma. The strict parse gives NaN for the same text.
        QTest::newRow("de service number") << "de_DE" << "45.50" << "45,50\u00a0\u20ac";
    }
    void formatSafe()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        CustomCurrencyFormatter f(locale);
        QCOMPARE(f.formatSafe(text), expected);
    }

    void strictParsingDoesNotMisreadAnotherConvention()
    {
        CustomCurrencyFormatter f("de_DE");
        QCOMPARE(f.currencySymbol(), QStringLiteral("\u20ac"));
        QVERIFY(std::isnan(f.parse("45.50"))); // not 4550
        QCOMPARE(f.parse("45,50\u00a0\u20ac"), 45.5);
        QCOMPARE(f.parse("45,50"), 45.5);
    }

    void latinDigitsWhateverTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Arabic, Egypt") << "ar_EG";
        QTest::newRow("Persian, Iran") << "fa_IR";
        QTest::newRow("Marathi, India") << "mr_IN";
        QTest::newRow("Bengali, Bangladesh") << "bn-BD";
    }
    void latinDigitsWhateverTheLocale()
    {
        QFETCH(QString, locale);
        CustomCurrencyFormatter f(locale);
        const QString text = f.format(1234567);
        QVERIFY2(!text.isEmpty(), qPrintable(text));
        QVERIFY2(onlyLatinDigits(text), qPrintable(text));
        // Looks for single digits instead of a whole text because separators and grouping differ
        // by locale.
        QVERIFY2(text.contains(u'7') && text.contains(u'2'), qPrintable(text));
        QVERIFY(!f.currencySymbol().isEmpty());
        QCOMPARE(f.parse(text), 1234567.0);
    }

    void hyphenatedNamesAndLocaleChange()
    {
        CustomCurrencyFormatter f("en-GB");
        QCOMPARE(f.currencySymbol(), QStringLiteral("\u00a3"));
        QSignalSpy spy(&f, &CustomCurrencyFormatter::localeChanged);
        f.setLocale("en-GB");
        // Setting the name already in use must stay silent; only the real change below adds a
        // signal.
        QCOMPARE(spy.count(), 0);
        f.setLocale("en_US");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(f.currencySymbol(), QStringLiteral("$"));
    }

    void deviceLocaleByDefault()
    {
        CustomCurrencyFormatter f;
        QCOMPARE(f.locale(), CustomCurrencyFormatter::deviceLocaleName());
        QVERIFY(!f.locale().isEmpty());
        QVERIFY(onlyLatinDigits(f.format(9876.5)));
        QCOMPARE(f.parse(f.format(9876.5)), 9876.5);
    }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
