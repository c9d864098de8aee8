/*
 * Checks the three text forms ServiceDates writes for a date and time, and the reader that turns
 * such text back into a moment. Each slot ending in _data fills a table, and Qt Test then runs the
 * slot of the same name once per row, fetching the columns by name. Expected moments are built in
 * local time, matching what the writer and reader work in. The last test passes written text to
 * the reader, so a change to a written form must stay readable.
 */
#include "utils/ServiceDates.h"

#include <QtTest>

class TestServiceDates : public QObject {
    Q_OBJECT
private slots:
    // The forms differ only in zero padding, and 4 July at 9:05 shows all of it: 07/04 with 09:05,
    // 07/4 with 9:05, and 7/04 with 09:05.
    void format_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("rateShop");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("reservation");
        QTest::newRow("morning") << QDateTime(QDate(2024, 7, 4), QTime(9, 5), Qt::LocalTime) << "07/04/2024 09:05 AM"
                                 << "07/4/2024 9:05 AM" << "7/04/2024 09:05 AM";
        QTest::newRow("afternoon") << QDateTime(QDate(2024, 12, 25), QTime(15, 30), Qt::LocalTime)
                                   << "12/25/2024 03:30 PM" << "12/25/2024 3:30 PM" << "12/25/2024 03:30 PM";
        // Hour 0 is written as 12 AM, while the noon row below keeps 12 and takes PM.
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::LocalTime) << "01/01/2025 12:00 AM"
                                  << "01/1/2025 12:00 AM" << "1/01/2025 12:00 AM";
        QTest::newRow("noon") << QDateTime(QDate(2025, 3, 10), QTime(12, 45), Qt::LocalTime) << "03/10/2025 12:45 PM"
                              << "03/10/2025 12:45 PM" << "3/10/2025 12:45 PM";
    }
    void format()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, rateShop);
        QFETCH(QString, total);
        QFETCH(QString, reservation);
        QCOMPARE(ServiceDates::forRateShop(moment), rateShop);
        QCOMPARE(ServiceDates::forTotal(moment), total);
        QCOMPARE(ServiceDates::forReservation(moment), reservation);
        // The same instant given in UTC is still written in local time.
        QCOMPARE(ServiceDates::forRateShop(moment.toUTC()), rateShop);
    }

    // A null QDateTime gives empty text. Comparing QString values treats null and empty as equal,
    // so either result passes.
    void formatInvalid()
    {
        QCOMPARE(ServiceDates::forRateShop(QDateTime()), QString());
        QCOMPARE(ServiceDates::forTotal(QDateTime()), QString());
    }

    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Seconds default to 0 because text without seconds must read as the full minute.
        const auto at = [](int y, int mo, int d, int h, int mi, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
        };
        QTest::newRow("modify pattern") << "3/05/2014 09:30 AM" << at(2014, 3, 5, 9, 30);
        QTest::newRow("two-digit month") << "03/05/2014 09:30 PM" << at(2014, 3, 5, 21, 30);
        QTest::newRow("with seconds") << "3/5/2014 9:30:15 PM" << at(2014, 3, 5, 21, 30, 15);
        QTest::newRow("small marker") << "3/5/2014 9:30 pm" << at(2014, 3, 5, 21, 30);
        // 12 AM means hour 0 and 12 PM means hour 12, so adding 12 for every PM would push 12:10
        // PM to hour 24.
        QTest::newRow("12 AM") << "3/5/2014 12:10 AM" << at(2014, 3, 5, 0, 10);
        QTest::newRow("12 PM") << "3/5/2014 12:10 PM" << at(2014, 3, 5, 12, 10);
        QTest::newRow("24-hour") << "3/5/2014 21:30" << at(2014, 3, 5, 21, 30);
        QTest::newRow("24-hour seconds") << "3/5/2014 21:30:05" << at(2014, 3, 5, 21, 30, 5);
        // A date without a time reads as midnight local time.
        QTest::newRow("date only") << "3/5/2014" << at(2014, 3, 5, 0, 0);
        QTest::newRow("iso") << "2014-03-05T21:30:00" << at(2014, 3, 5, 21, 30);
        QTest::newRow("iso blank") << "2014-03-05 21:30" << at(2014, 3, 5, 21, 30);
        QTest::newRow("year first slashes") << "2014/03/05 08:00:00" << at(2014, 3, 5, 8, 0);
        QTest::newRow("surrounding blanks") << "  3/05/2014 09:30 AM " << at(2014, 3, 5, 9, 30);
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const ServiceDates::Reading reading = ServiceDates::read(text);
        // Tested first so that a failing row prints the reader's own message; QVERIFY2 leaves the
        // function before the moments are compared.
        QVERIFY2(reading.isValid(), qPrintable(reading.error));
        QCOMPARE(reading.dateTime, expected);
        QVERIFY(reading.error.isEmpty());
    }

    // Parts out of range are refused, not carried over: 2/30/2014 must not turn into 2 March.
    void readRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "tomorrow";
        QTest::newRow("month 13") << "13/05/2014 09:30 AM";
        QTest::newRow("30 February") << "2/30/2014 09:30 AM";
        // With a marker the hour must lie in 1 to 12, although 21:30 without one is accepted in
        // read_data.
        QTest::newRow("hour 13 with marker") << "3/5/2014 13:30 PM";
        QTest::newRow("hour 0 with marker") << "3/5/2014 0:30 AM";
        QTest::newRow("minute 60") << "3/5/2014 9:60 AM";
        QTest::newRow("two-digit year") << "3/5/14 9:30 AM";
        QTest::newRow("trailing text") << "3/5/2014 9:30 AM later";
        QTest::newRow("day first dots") << "05.03.2014 09:30";
    }
    void readRefuses()
    {
        QFETCH(QString, text);
        const ServiceDates::Reading reading = ServiceDates::read(text);
        QVERIFY(!reading.isValid());
        // The message must repeat the refused text unchanged between double quotes, blanks
        // included.
        QVERIFY(reading.error.contains(QStringLiteral("\"%1\"").arg(text)));
    }

    // The written forms stop at minutes, so the moment has no seconds; 18:45:30 would come back as
    // 18:45:00 and fail.
    void roundTrip()
    {
        const QDateTime moment(QDate(2024, 11, 3), QTime(18, 45), Qt::LocalTime);
        QCOMPARE(ServiceDates::read(ServiceDates::forReservation(moment)).dateTime, moment);
        QCOMPARE(ServiceDates::read(ServiceDates::forRateShop(moment)).dateTime, moment);
        QCOMPARE(ServiceDates::read(ServiceDates::forTotal(moment)).dateTime, moment);
    }
};

QTEST_GUILESS_MAIN(TestServiceDates)
#include "tst_servicedates.moc"
