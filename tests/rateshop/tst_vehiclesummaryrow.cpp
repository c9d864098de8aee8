// The vehicle summary row through its real layout file, offscreen: the message, the picture
// address and letterbox, the go button's place in its band, the row's height, the separator.
#include "TestSupport.h"
#include "WindowItems.h"

#include "config/Settings.h"
#include "platform/content/PictureItem.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/xml/XmlElement.h"
#include "renderer/VehicleItemRenderer2.h"

#include <QDir>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using xml::XmlElement;

namespace {

// Drives one vehicle row in an offscreen window and compares its texts, picture, geometry and
// painted pixels with worked-out values. An XML vehicle goes into showRow, which builds a window
// from inline QML, hands the element to the row and validates it, so that a test can read the
// result straight away. The window owns the row and each showRow call replaces the window, so row
// pointers from an earlier call must not be used again. Pictures come from a temporary folder that
// initTestCase stores as the image root, which has to happen before a row loads one. The density
// and device type are global and are put back after every test.
XmlElement vehicle(const QString& attributes = QStringLiteral(
                       "Type=\"Midsize\" SIPP=\"ICAR\" Make=\"Toyota\" Model=\"Corolla\" PsgCount=\"5\" LuggCount=\"3\" "
                       "Image=\"/cars/wide.png\""))
{
    // The attributes go in with a single arg call, so a "%1" inside them is not replaced in turn;
    // one of the message rows relies on that. The rate is fixed, which is why the expected
    // messages end alike.
    return XmlElement::parse(QStringLiteral("<Vehicle %1><Rate Amount=\"112.47\" Currency=\"USD\" Culture=\"en-US\" "
                                            "Descr=\"Your rate is USD 37.49 per day. Unlimited mileage.\" "
                                            "RateDescr=\"37.49/Day 3 days\" Total=\"150.01\"><Charges/><Incrementals/>"
                                            "</Rate></Vehicle>")
                                 .arg(attributes));
}

} // namespace

class TestVehicleSummaryRow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine and so destroyed before it: the items in the window were made by
    // that engine.
    std::unique_ptr<QQuickWindow> m_window;
    QTemporaryDir m_pictures;

    // Returns null when the QML fails to load or the window is not exposed in time, so callers
    // check the pointer before using it. The extra text is pasted into the row's QML body and may
    // set several properties.
    VehicleItemRenderer2* showRow(const QVariant& item, const QByteArray& extra = {}, int width = 320)
    {
        const QByteArray qml = "import QtQuick\nimport Quorvel.Screens\n"
                               "Window { color: \"#f0f0f0\"; visible: true; width: "
            + QByteArray::number(width) + "; height: 480\n"
                                          "VehicleItemRenderer2 { objectName: \"row\"; width: parent.width\n"
            + extra + "\n} }\n";
        QQmlComponent component(m_engine.get());
        // The QML is compiled from memory; the URL serves as the base for relative names and
        // appears in error messages.
        component.setData(qml, QUrl::fromLocalFile(TestSupport::sourceDir() + "/inline.qml"));
        if (component.isError())
            qWarning() << component.errors();
        // The new window is created before reset deletes the earlier one. A root object that is
        // not a window gives null here and ends the call below.
        m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!m_window || !QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        auto* row = m_window->findChild<VehicleItemRenderer2*>("row");
        if (row) {
            // The item is set from C++ after creation, and validateNow applies it at once, so text
            // and sizes can be read without running the event loop first.
            row->setData(item);
            row->validateNow();
        }
        return row;
    }

    // Waits until the row's icon shows a picture (the load is delayed and asynchronous).
    bool waitForPicture(VehicleItemRenderer2* row)
    {
        return QTest::qWaitFor([row] { return row->iconDisplay() && row->iconDisplay()->hasPicture(); }, 5000);
    }

    // A failed QVERIFY in here returns from this helper alone; the test is marked as failed but
    // its slot carries on.
    void save(const QString& name)
    {
        QTest::qWait(50);
        QVERIFY(!WindowItems::saveScreenshot(m_window.get(), name).isEmpty());
    }

private slots:
    void initTestCase()
    {
        m_engine = TestSupport::createEngine();
        QVERIFY(m_pictures.isValid());
        // The folder has to exist first, because QImage::save does not create missing folders.
        QDir(m_pictures.path()).mkpath("cars");
        // A wide picture (2:1), so the letterbox is visible.
        QImage wide(200, 100, QImage::Format_ARGB32);
        wide.fill(QColor("#2a6fb5"));
        QVERIFY(wide.save(m_pictures.filePath("cars/wide.png")));
        // Stored as a file URL, so the row loads the pictures from disk and no server is needed.
        Settings::setValue("image_root", QUrl::fromLocalFile(m_pictures.path()).toString());
    }
    void cleanupTestCase() { Settings::reset(); }
    void cleanup()
    {
        // The window goes first, so no row is alive while the density changes back.
        m_window.reset();
        DPIUtil::dpi = 160;
        DPIUtil::deviceType.clear();
        UncaughtErrorReporter::instance()->clear();
    }

    void messageOfTheVehicle_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("message");
        // The text is put together from Type, then Make and Model, the two counts, the rate's
        // Descr and its Amount with the currency. The last line shows Amount, 112.47, and not
        // Total, 150.01.
        QTest::newRow("five and three") << "Type=\"Midsize\" Make=\"Toyota\" Model=\"Corolla\" PsgCount=\"5\" LuggCount=\"3\""
                                        << "Midsize\nToyota Corolla (or similar)\n5 person, 3 bags\n"
                                           "Your rate is USD 37.49 per day. Unlimited mileage.\n*112.47 USD total base rate";
        // The words do not follow the count, and the values are shown as they stand.
        QTest::newRow("one and one") << "Type=\"Economy\" Make=\"Kia\" Model=\"Rio &amp; %1\" PsgCount=\"1\" LuggCount=\"1\""
                                     << "Economy\nKia Rio & %1 (or similar)\n1 person, 1 bags\n"
                                        "Your rate is USD 37.49 per day. Unlimited mileage.\n*112.47 USD total base rate";
        // Missing attributes read as empty text while the fixed words and spaces stay: empty Make,
        // space, empty Model, space gives the two blanks before "(or similar)".
        QTest::newRow("no attributes") << ""
                                       << "\n  (or similar)\n person,  bags\n"
                                          "Your rate is USD 37.49 per day. Unlimited mileage.\n*112.47 USD total base rate";
    }
    void messageOfTheVehicle()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, message);
        QCOMPARE(VehicleItemRenderer2::messageOf(vehicle(attributes)), message);
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle(attributes)));
        QVERIFY(row);
        // Shown line by line, as plain text (markup in a value is not read as markup).
        const QStringList lines = message.split(u'\n');
        // The expected text is escaped before its line breaks become <br>; the other way round the
        // breaks would be escaped too. "Rio & %1" is thus expected as "Rio &amp; %1".
        QCOMPARE(row->messageText(),
                 "<b>" + lines.first().toHtmlEscaped() + "</b><br>" + lines.mid(1).join("\n").toHtmlEscaped().replace("\n", "<br>"));
        QVERIFY(row->messageDisplay());
        QCOMPARE(row->labelText(), QString());
    }

    void pictureFromTheImageRoot()
    {
        const XmlElement car = vehicle();
        // The Image attribute brings its own leading slash, so the address is the root followed
        // directly by "/cars/wide.png".
        QCOMPARE(VehicleItemRenderer2::pictureOf(car), QUrl::fromLocalFile(m_pictures.path()).toString() + "/cars/wide.png");
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(car));
        QVERIFY(row);
        QVERIFY(waitForPicture(row));
        PictureItem* icon = row->iconDisplay();
        QCOMPARE(icon->size(), QSizeF(55, 55));
        QCOMPARE(icon->scaleMode(), QString("letterbox"));
        // The 2:1 picture fills the width of the box and half of its height, centred.
        const QImage shot = m_window->grabWindow();
        const QPointF topLeft = icon->mapToScene(QPointF(0, 0));
        const QColor blue("#2a6fb5");
        // In the box of 55 the picture is 55 wide and 27.5 high, so it covers y from 13.75 to
        // 41.25. The point at 27 lies on it, while those at 5 and 50 fall in the empty bands.
        QCOMPARE(shot.pixelColor((topLeft + QPointF(27, 27)).toPoint()), blue);
        QVERIFY(shot.pixelColor((topLeft + QPointF(27, 5)).toPoint()) != blue);
        QVERIFY(shot.pixelColor((topLeft + QPointF(27, 50)).toPoint()) != blue);
    }

    void vehicleWithoutPicture()
    {
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle("Type=\"Van\" Make=\"Ford\" Model=\"Transit\"")));
        QVERIFY(row);
        QCOMPARE(VehicleItemRenderer2::pictureOf(vehicle("Type=\"Van\"")), QString());
        // A check that nothing appears needs time: without the wait it would pass before a delayed
        // load had even started.
        QTest::qWait(300);
        QVERIFY(!row->iconDisplay() || !row->iconDisplay()->hasPicture());
        QVERIFY(row->messageText().startsWith("<b>Van</b><br>Ford Transit"));
    }

    void noItemShowsNothing()
    {
        VehicleItemRenderer2* row = showRow(QVariant());
        QVERIFY(row);
        QTest::qWait(300);
        QCOMPARE(row->messageText(), QString());
        QVERIFY(!row->iconDisplay() || !row->iconDisplay()->hasPicture());
        // Taking an item and then none again clears both.
        row->setData(QVariant::fromValue(vehicle()));
        row->validateNow();
        // The picture must really be there before the item is taken away, or the last check would
        // pass without anything having been cleared.
        QVERIFY(waitForPicture(row));
        row->setData(QVariant());
        row->validateNow();
        QCOMPARE(row->messageText(), QString());
        QVERIFY(!row->iconDisplay() || !row->iconDisplay()->hasPicture());
    }

    void iconBoxByDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("os");
        QTest::addColumn<double>("box");
        // The box does not grow strictly in proportion: 55 times 1.5 would be 82.5, but 240 gives
        // 80. An iPad at 160 gets the box of density 320.
        QTest::newRow("160") << 160 << "android" << 55.0;
        QTest::newRow("240") << 240 << "android" << 80.0;
        QTest::newRow("320") << 320 << "android" << 110.0;
        QTest::newRow("ipad at 160") << 160 << "ipad os 17" << 110.0;
    }
    void iconBoxByDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(double, box);
        // Both globals are set before the row is made, since iconBox reads them and the row's icon
        // takes its size from the same measure.
        DPIUtil::dpi = dpi;
        DPIUtil::deviceType = os;
        QCOMPARE(VehicleItemRenderer2::iconBox(), box);
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle()));
        QVERIFY(row && row->iconDisplay());
        QCOMPARE(row->iconDisplay()->size(), QSizeF(box, box));
    }

    void goButtonInItsBand()
    {
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle()));
        QVERIFY(row);
        QQuickItem* go = row->goButton();
        QVERIFY(go);
        QVERIFY(go->isVisible());
        QVERIFY(go->height() > 0);
        QCOMPARE(row->extraSpace(), 50.0);
        const double right = row->numberStyle("paddingRight");
        // The button's right edge stands at the right padding.
        QCOMPARE(go->x(), row->width() - go->width() - right);
        QQuickItem* message = row->messageDisplay();
        const double bandTop = message->y() + message->height() + 5;
        // The band of 50 begins 5 below the message and the button is centred in it: a button 30
        // high would sit 10 below the band's top.
        QCOMPARE(go->y(), bandTop + (50 - go->height()) / 2);
        // The button lies inside the row.
        QVERIFY(go->y() + go->height() <= row->height());
        // The text block and the icon sit 12.5 above where the plain row puts them.
        QCOMPARE(message->y(), row->numberStyle("paddingTop") - 12.5);
        QCOMPARE(row->iconDisplay()->y(), row->numberStyle("paddingTop") - 12.5);
    }

    void heightAddsTheBand_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("with go button") << false;
        QTest::newRow("single item") << true;
    }
    void heightAddsTheBand()
    {
        QFETCH(bool, single);
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle()), single ? "singleItem: true" : "");
        QVERIFY(row);
        QCOMPARE(row->singleItem(), single);
        QQuickItem* go = row->goButton();
        QVERIFY(go);
        QCOMPARE(go->isVisible(), !single);
        // A single item still has its go button object, but it is hidden, and shownGoButton then
        // gives null.
        QCOMPARE(row->shownGoButton() == nullptr, single);
        const double line = QFontMetricsF(row->messageDisplay()->property("font").value<QFont>()).height();
        // The band is the taller of the button and one line of message text, plus 25. With a
        // button of 30 and a line of 19 that is 55; for a single item the button counts as 0,
        // which gives 44.
        const double band = std::max(single ? 0.0 : go->implicitHeight(), line) + 25;
        // The plain row's measure: padding, the message and the padding.
        const double plain = row->numberStyle("paddingTop") + row->messageDisplay()->height() + row->numberStyle("paddingBottom");
        QCOMPARE(row->height(), plain + band);
        QVERIFY(row->measuredMinHeight() > band);
    }

    void separatorFollowsLineVisible()
    {
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle()));
        QVERIFY(row);
        QVERIFY(row->lineVisible());
        QVERIFY(row->numberStyle("separatorWeight") > 0);
        QTest::qWait(50);
        // The bottom line against the row's own background a few pixels above it.
        // (The row's height may hold a fraction: the pixel row that lies inside the row.)
        const QPointF scene = row->mapToScene(QPointF(row->width() / 2, row->height() - 1));
        // With the row at the top of the window and 163.5 high, the point is at 162.5 and the
        // floor picks pixel row 162, which lies wholly inside the row.
        const QPoint bottom(int(scene.x()), int(std::floor(scene.y())));
        const QPoint above = bottom - QPoint(0, 4);
        QImage shot = m_window->grabWindow();
        QVERIFY(shot.pixelColor(bottom) != shot.pixelColor(above));
        row->setLineVisible(false);
        // Hiding the line sets the style to 0 at once; the wait after it is for the repaint that
        // the second grab needs.
        QCOMPARE(row->numberStyle("separatorWeight"), 0.0);
        QTest::qWait(50);
        shot = m_window->grabWindow();
        QCOMPARE(shot.pixelColor(bottom), shot.pixelColor(above));
        row->setLineVisible(true);
        // Showing the line again brings back a positive weight, so hiding it does not lose the
        // value.
        QVERIFY(row->numberStyle("separatorWeight") > 0);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        // The width doubles with the density, so both pictures show the row in the same
        // proportions.
        QTest::newRow("160") << 160 << 320;
        QTest::newRow("320") << 320 << 640;
    }
    void screenshots()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        DPIUtil::dpi = dpi;
        VehicleItemRenderer2* row = showRow(QVariant::fromValue(vehicle()), {}, width);
        QVERIFY(row);
        QVERIFY(waitForPicture(row));
        save(QStringLiteral("vehicle_summary_row_%1").arg(dpi));
        // The row pointer dies with this window and is assigned again from the next one.
        m_window.reset();
        row = showRow(QVariant::fromValue(vehicle()), "singleItem: true; lineVisible: false", width);
        QVERIFY(row);
        QVERIFY(waitForPicture(row));
        save(QStringLiteral("vehicle_summary_row_single_%1").arg(dpi));
    }
};

// The slots run in the order they are declared, and a slot whose name ends in _data supplies the
// rows for the slot it is named after.
QTEST_MAIN(TestVehicleSummaryRow)
#include "tst_vehiclesummaryrow.moc"
