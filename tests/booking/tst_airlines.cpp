/*
 * Checks the airline table at three levels: its rows, the name lookup by code, and the picker that
 * shows the rows as a wheel in QML. The table is one shared, ordered list, so a row's index there
 * is also its index on the wheel and in the picker, and the expected numbers lean on that. The
 * picker tests load the component into a harness window of their own, drive it by mouse or by
 * property, and read the outcome from the event that its done or cancel signal carries. A slot
 * whose name ends in _data feeds the slot named without that ending, one run per row.
 */
#include "../controls/ControlsHarness.h"
#include "components/AirlineSelector.h"
#include "platform/foundation/DPIUtil.h"
#include "utils/Airlines.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

// Lets a QVariant hold the event, which is how QSignalSpy stores the argument that the tests read
// back with value<AirlineSelectorEvent>().
Q_DECLARE_METATYPE(AirlineSelectorEvent)

// The airline table, its lookup and the picker through its QML layout.
class TestAirlines : public QObject {
    Q_OBJECT

    static QPoint centre(QQuickItem* item)
    {
        // Scene coordinates are the window's own, which is what QTest's mouse functions take;
        // toPoint() rounds to whole pixels.
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Reads the row the wheel itself stands on, not the picker's selectedIndex, so that a test can
    // compare the two.
    static int wheelIndex(QQuickItem* picker)
    {
        QQuickItem* wheel = ControlsHarness::child(picker, "airlinesList");
        // -2 says that the wheel was not found. It is no row, and it differs from -1, which Qt's
        // views use for "no current item".
        return wheel ? wheel->property("currentIndex").toInt() : -2;
    }

private slots:
    // Runs once before the first test, so the type is known at run time before a spy has to record
    // it.
    void initTestCase() { qRegisterMetaType<AirlineSelectorEvent>(); }
    // The density is a static that the whole process shares and screenshots() changes; without the
    // reset a 320 run would scale the test after it.
    void cleanup() { DPIUtil::dpi = 160; }

    void tableHoldsItsRowsInOrder()
    {
        const QList<Airline>& table = Airlines::allAirlines();
        QCOMPARE(table.size(), 440);
        // The same object every time: built once.
        QCOMPARE(&Airlines::allAirlines(), &table);
        // Repeats are collected rather than failed on at once, so the comparison after the loop
        // names them all. With MG as the one repeat, the 440 rows hold 439 different codes.
        QSet<QString> codes;
        QStringList repeated;
        for (const Airline& row : table) {
            QCOMPARE(row.code.size(), 2);
            QVERIFY2(!row.name.isEmpty(), qPrintable(row.code));
            if (codes.contains(row.code))
                repeated << row.code;
            codes.insert(row.code);
        }
        QCOMPARE(repeated, QStringList{"MG"});
        // Ascending by name in character-code order, but for the two rows placed apart.
        for (qsizetype i = 1, previous = 0; i < table.size(); ++i) {
            // previous is not moved on for a skipped row, so index 85 is compared with 83 and
            // index 105 with 103. These indices count from 0: 84 and 104 are places 85 and 105 in
            // tellingRows_data().
            if (i == 84 || i == 104)
                continue;
            QVERIFY2(table[previous].name <= table[i].name, qPrintable(table[previous].name + " > " + table[i].name));
            previous = i;
        }
        // The same table as a list of maps, which QML can read. Comparing the whole map of row 0
        // also rules out further keys.
        QCOMPARE(Airlines::allAirlinesList().size(), 440);
        QCOMPARE(Airlines::allAirlinesList().at(0).toMap(),
                 (QVariantMap{{"code", "EX"}, {"name", "A/S NORVING"}}));
    }

    void tellingRows_data()
    {
        // Places count from 1 while the picker tests use indices from 0: the first MG row is place
        // 126 here and index 125 there.
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << "EX" << "A/S NORVING";
        QTest::newRow("unknown") << 61 << "ZZ" << "AIRLINE CODE UNKNOWN";
        QTest::newRow("mixed case") << 77 << "UE" << "AMERICAN INT'L RESORTS dba AIR L.A.";
        QTest::newRow("arizona") << 84 << "OQ" << "ARIZONA PACIFIC AIRLINES INC";
        QTest::newRow("out of order") << 85 << "JW" << "ARAirline";
        QTest::newRow("loyalty") << 105 << "VM" << "VELMORA";
        QTest::newRow("first MG") << 126 << "MG" << "CHAMPION AIRLINES";
        // Codes made of signs are ordinary rows with a place, a name and two characters.
        QTest::newRow("blackout") << 156 << "//" << "DELETE AIRLINE BLACKOUT CODE";
        QTest::newRow("sabre") << 160 << "S*" << "DIRECT CONNECT - SABRE";
        QTest::newRow("covia") << 222 << "C*" << "INSIDE LINK - COVIA";
        QTest::newRow("internet") << 224 << "@I" << "INTERNET BOOKING";
        QTest::newRow("second MG") << 282 << "MG" << "MGM GRAND AIR";
        QTest::newRow("worldspan 1") << 431 << "1P" << "WORLDSPAN";
        // Two codes share this name, so a name cannot be turned back into a single code.
        QTest::newRow("worldspan 2") << 432 << "DP" << "WORLDSPAN";
        QTest::newRow("last") << 440 << "OD" << "ZULIANA DE AVICON, NA";
    }
    void tellingRows()
    {
        QFETCH(int, place);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(Airlines::allAirlines().at(place - 1), (Airline{code, name}));
    }

    void lookupByCode_data()
    {
        // The lookup matches the code exactly: case, length and blanks count, and the first
        // matching row wins. A code that matches no row gives an empty name.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("MG gives the first row") << "MG" << "CHAMPION AIRLINES";
        QTest::newRow("first row") << "EX" << "A/S NORVING";
        QTest::newRow("last row") << "OD" << "ZULIANA DE AVICON, NA";
        QTest::newRow("special //") << "//" << "DELETE AIRLINE BLACKOUT CODE";
        QTest::newRow("special S*") << "S*" << "DIRECT CONNECT - SABRE";
        QTest::newRow("special C*") << "C*" << "INSIDE LINK - COVIA";
        QTest::newRow("special @I") << "@I" << "INTERNET BOOKING";
        QTest::newRow("special ZZ") << "ZZ" << "AIRLINE CODE UNKNOWN";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("lower case") << "mg" << "";
        QTest::newRow("not in table") << "Q9" << "";
        QTest::newRow("longer text") << "MGX" << "";
        QTest::newRow("with blank") << "MG " << "";
    }
    void lookupByCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        const QString found = Airlines::getAirlineNameByCode(code);
        QCOMPARE(found, name);
        // An empty and a null QString compare as equal, so QCOMPARE alone would not show that a
        // miss gives an empty string and not a null one.
        QVERIFY(!found.isNull());
        // The second MG row, index 281, lies hidden behind the one at index 125 and must not come
        // out of a lookup.
        QVERIFY(found != QStringLiteral("MGM GRAND AIR"));
    }

    void doneWithoutTurningGivesFirstRow()
    {
        // A fresh picker stands on row 0, so Done gives that row at once and the owner never has
        // to handle a missing choice.
        ControlsHarness h;
        auto* picker = h.load<AirlineSelector>("AirlineSelector { width: 320; height: 480 }");
        QVERIFY(picker);
        QSignalSpy done(picker, &AirlineSelector::done);
        QSignalSpy cancel(picker, &AirlineSelector::cancel);
        // A click in the window, not a call of doneHandler(), so the way from the QML button to
        // the signal is covered too.
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(ControlsHarness::child(picker, "doneButton")));
        QCOMPARE(done.count(), 1);
        QCOMPARE(cancel.count(), 0);
        const auto event = done.at(0).at(0).value<AirlineSelectorEvent>();
        QCOMPARE(event.type(), AirlineSelectorEvent::DONE);
        QCOMPARE(event.selectedAirline(), QStringLiteral("A/S NORVING"));
        QCOMPARE(event.selectedAirlineCode(), QStringLiteral("EX"));
        QVERIFY(!event.bubbles());
        QVERIFY(!event.cancelable());
        // The picker stays where it is: its owner removes it.
        QVERIFY(picker->isVisible());
    }

    void cancelCarriesNoAirline()
    {
        ControlsHarness h;
        auto* picker = h.load<AirlineSelector>("AirlineSelector { width: 320; height: 480 }");
        QVERIFY(picker);
        // Preselected so that the null airline below shows Cancel leaving the choice out, not a
        // picker that had none.
        picker->setSelectedAirlineCode("UA");
        QSignalSpy done(picker, &AirlineSelector::done);
        QSignalSpy cancel(picker, &AirlineSelector::cancel);
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(ControlsHarness::child(picker, "cancelButton")));
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(done.count(), 0);
        const auto event = cancel.at(0).at(0).value<AirlineSelectorEvent>();
        QCOMPARE(event.type(), AirlineSelectorEvent::CANCEL);
        QVERIFY(event.selectedAirline().isNull());
        QVERIFY(event.selectedAirlineCode().isNull());
        QVERIFY(picker->isVisible());
    }

    void preselectionMovesTheWheel_data()
    {
        // A second code, where given, is set after the first; index is the 0-based row on which
        // the wheel must end.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("MG is the first of two") << "MG" << "" << "MG" << "CHAMPION AIRLINES" << 125;
        QTest::newRow("unknown keeps the first row") << "Q9" << "" << "EX" << "A/S NORVING" << 0;
        // The unknown second code leaves the wheel on the first one's row, 407, and does not send
        // it back to row 0.
        QTest::newRow("unknown keeps a chosen row") << "UA" << "q9" << "UA" << "UNITED AIRLINES" << 407;
        QTest::newRow("special code") << "@I" << "" << "@I" << "INTERNET BOOKING" << 223;
        QTest::newRow("last row") << "OD" << "" << "OD" << "ZULIANA DE AVICON, NA" << 439;
    }
    void preselectionMovesTheWheel()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, index);
        ControlsHarness h;
        auto* picker = h.load<AirlineSelector>("AirlineSelector { width: 320; height: 480 }");
        QVERIFY(picker);
        // Set by name through the property system, the way QML writes it.
        picker->setProperty("selectedAirlineCode", first);
        if (!second.isEmpty())
            picker->setProperty("selectedAirlineCode", second);
        QCOMPARE(picker->selectedIndex(), index);
        // The picker's own index has changed at once; the wheel is given time to follow.
        QTRY_COMPARE(wheelIndex(picker), index);
        QSignalSpy done(picker, &AirlineSelector::done);
        picker->doneHandler();
        QCOMPARE(done.count(), 1);
        const auto event = done.at(0).at(0).value<AirlineSelectorEvent>();
        QCOMPARE(event.selectedAirlineCode(), code);
        QCOMPARE(event.selectedAirline(), name);
    }

    void turningTheWheelChoosesItsRow()
    {
        ControlsHarness h;
        auto* picker = h.load<AirlineSelector>("AirlineSelector { width: 320; height: 480 }");
        QVERIFY(picker);
        QQuickItem* wheel = ControlsHarness::child(picker, "airlinesList");
        QVERIFY(wheel);
        QCOMPARE(wheel->property("count").toInt(), 440);
        // A flick upwards turns the wheel on to later rows.
        const QPoint start = centre(wheel);
        QTest::mousePress(h.window.get(), Qt::LeftButton, {}, start);
        // Ten moves of 8 pixels with a delay of 10 ms each carry the press 80 pixels up, so the
        // wheel sees a drag with a speed and not one jump.
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(h.window.get(), start - QPoint(0, step * 8), 10);
        }
        QTest::mouseRelease(h.window.get(), Qt::LeftButton, {}, start - QPoint(0, 80), 10);
        // The wheel can glide on after the release, so its index is read only once it rests.
        QTRY_VERIFY(!wheel->property("moving").toBool());
        // How far a flick carries is not fixed, so the test asks for a later row and for wheel,
        // picker and event to agree on it.
        QVERIFY(wheelIndex(picker) > 0);
        QCOMPARE(picker->selectedIndex(), wheelIndex(picker));
        QSignalSpy done(picker, &AirlineSelector::done);
        picker->doneHandler();
        const auto event = done.at(0).at(0).value<AirlineSelectorEvent>();
        QCOMPARE(event.selectedAirlineCode(), Airlines::allAirlines().at(wheelIndex(picker)).code);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("320") << 320;
    }
    void screenshots()
    {
        QFETCH(int, dpi);
        DPIUtil::dpi = dpi;
        // Whole-number division: 320 / 160 gives 2 and so a window of 640 by 960.
        const int scale = dpi / 160;
        ControlsHarness h(320 * scale, 480 * scale);
        auto* picker = h.load<AirlineSelector>(
            QStringLiteral("AirlineSelector { width: %1; height: %2 }").arg(320 * scale).arg(480 * scale).toUtf8());
        QVERIFY(picker);
        picker->setSelectedAirlineCode("MG");
        // The picture is taken once the wheel has reached its row.
        QTRY_COMPARE(wheelIndex(picker), 125);
        const QImage shot = h.screenshot(QStringLiteral("airline_selector_%1").arg(dpi));
        QCOMPARE(shot.width(), 320 * scale);
        // The bar and the wheel sit at the bottom: the top stays the dimmed backdrop.
        QQuickItem* bar = ControlsHarness::child(picker, "buttonBar");
        // In a picture 480 high the bar has to start below 160.
        QVERIFY(bar->mapToScene(QPointF(0, 0)).y() > shot.height() / 3);
    }
};

QTEST_MAIN(TestAirlines)
#include "tst_airlines.moc"
