/*
 * Checks formatting and parsing of dates by pattern against fixed texts, in a fixed time zone and
 * locale. The zone is set before any date is created, because local QDateTime values depend on it.
 * Table rows feed one format and one parse test; the remaining tests cover other zones, the round
 * trip and what depends on the locale. The device locale is shared state that format() falls back
 * on when no locale is given, so the test that changes it sets it back.
 */
#include "utils/IcuDateFormat.h"

#include <QTimeZone>
#include <QtTest>
#include <ctime>

// Date texts by Unicode patterns, in the device's local time. The suite runs in a zone with
// daylight saving time so that local time and UTC differ.
class TestIcuDateFormat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // New York is five hours behind UTC in winter and four in summer, so a mix-up of local
        // time and UTC shows in the results. tzset() makes the C library read the variable.
        qputenv("TZ", "America/New_York");
        tzset();
        IcuDateFormat::setDeviceLocale(QStringLiteral("en_US"));
    }

    void format_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // Data functions run after initTestCase(), so this local time already belongs to the zone
        // set there.
        const QDateTime morning(QDate(2025, 3, 7), QTime(9, 0));
        const QString posix = IcuDateFormat::POSIX_LOCALE;
        QTest::newRow("service") << morning << "MM/dd/yyyy hh:mm a" << posix << "03/07/2025 09:00 AM";
        QTest::newRow("evening") << QDateTime(QDate(2025, 11, 30), QTime(21, 5)) << "MM/dd/yyyy hh:mm a" << posix
                                 << "11/30/2025 09:05 PM";
        // The 12-hour clock has no hour 0: 00:30 is written 12:30 AM, and noon is 12:00 PM.
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 30)) << "hh:mm a" << posix << "12:30 AM";
        QTest::newRow("noon") << QDateTime(QDate(2025, 1, 1), QTime(12, 0)) << "hh:mm a" << posix << "12:00 PM";
        // One letter leaves a number unpadded and two pad it, so MM/d gives 03/7.
        QTest::newRow("total date") << morning << "MM/d/yyyy" << posix << "03/7/2025";
        QTest::newRow("total time") << morning << "h:mm a" << posix << "9:00 AM";
        QTest::newRow("stored") << morning << "M/dd/yyyy hh:mm a" << posix << "3/07/2025 09:00 AM";
        // An empty locale means the device locale, en_US here.
        QTest::newRow("shown") << morning << "MMM/dd/yyyy hh:mm a" << "" << "Mar/07/2025 09:00 AM";
        QTest::newRow("weekday") << morning << "EEE MMM d yyyy" << "" << "Fri Mar 7 2025";
        QTest::newRow("german") << morning << "EEEE d. MMMM" << "de_DE" << "Freitag 7. März";
        // Text in single quotes is copied literally; only HH is read as a field.
        QTest::newRow("quoted") << morning << "'at' HH'h'" << posix << "at 09h";
        // Summer time: the wall clock is what the device shows, not UTC.
        QTest::newRow("summer") << QDateTime(QDate(2025, 7, 1), QTime(23, 45)) << "MM/dd/yyyy HH:mm" << posix
                                << "07/01/2025 23:45";
        // A moment held in UTC is written with its own clock time. Converted to local time it
        // would read 19:45.
        QTest::newRow("utc moment") << QDateTime(QDate(2025, 7, 1), QTime(23, 45), Qt::UTC) << "dd HH:mm"
                                    << posix << "01 23:45";
        // An invalid date or an empty pattern gives an empty text.
        QTest::newRow("invalid") << QDateTime() << "MM/dd/yyyy" << posix << "";
        QTest::newRow("no pattern") << morning << "" << posix << "";
    }
    void format()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, pattern);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(IcuDateFormat::format(moment, pattern, locale), expected);
    }

    void sameInstantInAnotherZone()
    {
        // 9:00 in New York's summer is 13:00 UTC. The text follows the zone the value is held in,
        // and converting back restores 09:00.
        const QDateTime local(QDate(2025, 7, 1), QTime(9, 0));
        QCOMPARE(IcuDateFormat::format(local.toUTC(), "HH:mm", IcuDateFormat::POSIX_LOCALE), QStringLiteral("13:00"));
        QCOMPARE(IcuDateFormat::format(local.toUTC().toLocalTime(), "HH:mm", IcuDateFormat::POSIX_LOCALE),
                 QStringLiteral("09:00"));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime morning(QDate(2025, 3, 7), QTime(9, 0));
        QTest::newRow("service") << "03/07/2025 09:00 AM" << "MM/dd/yyyy hh:mm a" << int(IcuDateFormat::Strict) << morning;
        QTest::newRow("pm") << "03/07/2025 09:15 PM" << "MM/dd/yyyy hh:mm a" << int(IcuDateFormat::Strict)
                            << QDateTime(QDate(2025, 3, 7), QTime(21, 15));
        QTest::newRow("stored") << "3/07/2025 09:00 AM" << "M/dd/yyyy hh:mm a" << int(IcuDateFormat::Strict) << morning;
        // A pattern without time fields gives midnight, local time.
        QTest::newRow("date only") << "03/07/2025" << "MM/dd/yyyy" << int(IcuDateFormat::Strict)
                                   << QDateTime(QDate(2025, 3, 7), QTime(0, 0));
        QTest::newRow("summer") << "07/01/2025 23:45" << "MM/dd/yyyy HH:mm" << int(IcuDateFormat::Strict)
                                << QDateTime(QDate(2025, 7, 1), QTime(23, 45));
        // An offset in the text is honoured and the result converted to local time: 12:00 UTC is
        // 8:00 in New York in July.
        QTest::newRow("zone given") << "2025-07-01 12:00 +0000" << "yyyy-MM-dd HH:mm Z" << int(IcuDateFormat::Strict)
                                    << QDateTime(QDate(2025, 7, 1), QTime(8, 0));
        // Strict mode refuses a day or month that does not exist instead of rolling it over.
        QTest::newRow("31 February") << "02/31/2025" << "MM/dd/yyyy" << int(IcuDateFormat::Strict) << QDateTime();
        QTest::newRow("month 13") << "13/01/2025" << "MM/dd/yyyy" << int(IcuDateFormat::Strict) << QDateTime();
        QTest::newRow("trailing text") << "03/07/2025 x" << "MM/dd/yyyy" << int(IcuDateFormat::Strict) << QDateTime();
        QTest::newRow("wrong separator") << "03-07-2025" << "MM/dd/yyyy" << int(IcuDateFormat::Strict) << QDateTime();
        QTest::newRow("not a date") << "tomorrow" << "MM/dd/yyyy" << int(IcuDateFormat::Strict) << QDateTime();
        QTest::newRow("empty") << "" << "MM/dd/yyyy" << int(IcuDateFormat::Strict) << QDateTime();
        // Lenient mode carries the excess on: February 2025 has 28 days, so the 30th becomes 2
        // March.
        QTest::newRow("lenient rolls over") << "02/30/2025" << "MM/dd/yyyy" << int(IcuDateFormat::Lenient)
                                            << QDateTime(QDate(2025, 3, 2), QTime(0, 0));
        // Lenient applies to field values only; text left over after the date is still refused.
        QTest::newRow("lenient trailing") << "02/03/2025 junk" << "MM/dd/yyyy" << int(IcuDateFormat::Lenient)
                                          << QDateTime();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, mode);
        QFETCH(QDateTime, expected);
        const QDateTime parsed =
            IcuDateFormat::parse(text, pattern, IcuDateFormat::POSIX_LOCALE, IcuDateFormat::ParseMode(mode));
        // Validity comes first, so a refused text is compared with the invalid date of its row and
        // goes no further.
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(parsed, expected);
            // Equality of QDateTime compares instants, so a UTC result could pass it. The time
            // spec is therefore checked separately.
            QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
        }
    }

    void roundTrip()
    {
        const QString pattern = QStringLiteral("MM/dd/yyyy hh:mm a");
        for (int month = 1; month <= 12; ++month) {
            // The 28th exists in every month. The hours run 5, 10, 15, 20, 1 and so on up to 12,
            // covering both halves of the day, and the minutes go from 4 to 48. Seconds stay 0
            // because the pattern would lose them.
            const QDateTime moment(QDate(2026, month, 28), QTime((month * 5) % 24, month * 4));
            const QString text = IcuDateFormat::format(moment, pattern, IcuDateFormat::POSIX_LOCALE);
            QCOMPARE(IcuDateFormat::parse(text, pattern, IcuDateFormat::POSIX_LOCALE), moment);
        }
    }

    void localeFacts()
    {
        QVERIFY(!IcuDateFormat::uses24HourClock(QStringLiteral("en_US")));
        QVERIFY(IcuDateFormat::uses24HourClock(QStringLiteral("de_DE")));
        const QString us = IcuDateFormat::bestPattern(QStringLiteral("yMMMd"), QStringLiteral("en_US"));
        // Compares the order of the fields and not the full pattern, whose separators are left to
        // the locale data.
        QVERIFY2(us.indexOf(u'M') < us.indexOf(u'd') && us.indexOf(u'd') < us.indexOf(u'y'), qPrintable(us));
        const QString de = IcuDateFormat::bestPattern(QStringLiteral("yMMMd"), QStringLiteral("de_DE"));
        QVERIFY2(de.indexOf(u'd') < de.indexOf(u'M'), qPrintable(de));
    }

    void deviceLocaleDefault()
    {
        IcuDateFormat::setDeviceLocale(QStringLiteral("fr_FR"));
        QCOMPARE(IcuDateFormat::format(QDateTime(QDate(2025, 3, 7), QTime(9, 0)), "EEEE"), QStringLiteral("vendredi"));
        // An empty name does not leave the locale empty: the getter must still return one.
        IcuDateFormat::setDeviceLocale(QString());
        QVERIFY(!IcuDateFormat::deviceLocale().isEmpty());
        // Puts back the locale that initTestCase() set for the whole suite.
        IcuDateFormat::setDeviceLocale(QStringLiteral("en_US"));
    }
};

// Needs no window system; a core application is enough for these tests.
QTEST_GUILESS_MAIN(TestIcuDateFormat)
#include "tst_icudateformat.moc"
