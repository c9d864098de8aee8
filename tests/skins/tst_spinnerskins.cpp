#include "SkinsHarness.h"
#include "components/SpinnerSkin.h"
#include "core/components/DateSpinner.h"

#include <QtTest>

using namespace SkinsTest;

// The spinner skins: the frame's metrics and symbols per density (no iPad rule), its layout
// with the height floor and the rounded-down band, the list background's pixels, and the
// date spinner drawn with both.
class TestSpinnerSkins : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { resetDensity(); }

    void metrics_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("iPad");
        QTest::addColumn<int>("folder");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("border");
        QTest::addColumn<qreal>("band");
        QTest::newRow("160") << 160 << false << 160 << 5.0 << 1.0 << 48.0;
        QTest::newRow("240") << 240 << false << 240 << 8.0 << 1.0 << 72.0;
        QTest::newRow("320") << 320 << false << 320 << 10.0 << 2.0 << 96.0;
        QTest::newRow("120") << 120 << false << 160 << 5.0 << 1.0 << 48.0;
        QTest::newRow("480") << 480 << false << 160 << 5.0 << 1.0 << 48.0;
        QTest::newRow("iPad at 160: its own class") << 160 << true << 160 << 5.0 << 1.0 << 48.0;
        QTest::newRow("iPad at 240") << 240 << true << 240 << 8.0 << 1.0 << 72.0;
    }
    void metrics()
    {
        QFETCH(int, dpi);
        QFETCH(bool, iPad);
        QFETCH(int, folder);
        QFETCH(qreal, radius);
        QFETCH(qreal, border);
        QFETCH(qreal, band);
        useDensity(dpi, iPad);
        CustomDateSpinnerSkin skin;
        QCOMPARE(skin.density(), folder);
        QCOMPARE(skin.cornerRadius(), radius);
        QCOMPARE(skin.borderThickness(), border);
        QCOMPARE(skin.selectionIndicatorHeight(), band);
        QCOMPARE(skin.minimumWidth(), 30.0);
        const QString dir = QStringLiteral("dpi%1/").arg(folder);
        QCOMPARE(fileOf(skin.backgroundSymbol()), dir + "SpinnerListContainerBackground.png");
        QCOMPARE(fileOf(skin.shadowSymbol()), dir + "SpinnerListContainerShadow.png");
        QCOMPARE(fileOf(skin.selectionIndicatorSymbol()), dir + "SpinnerListContainerSelectionIndicator.png");
        // The band's symbol is as high as the band of its density.
        QCOMPARE(QImage(QLatin1Char(':') + skin.selectionIndicatorSymbol().path()).height(), int(band));
        CustomSpinnerListSkin list;
        QCOMPARE(list.borderThickness(), border);
    }

    void layout_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<qreal>("w");
        QTest::addColumn<qreal>("h");
        QTest::addColumn<qreal>("layoutHeight");
        QTest::addColumn<qreal>("bandY");
        QTest::newRow("160, tall") << 160 << 200.0 << 146.0 << 146.0 << 49.0;
        QTest::newRow("160, odd difference rounds down") << 160 << 200.0 << 147.0 << 147.0 << 49.0;
        QTest::newRow("160, shorter than the floor") << 160 << 200.0 << 30.0 << 52.0 << 2.0;
        QTest::newRow("240, shorter than the floor") << 240 << 300.0 << 60.0 << 76.0 << 2.0;
        QTest::newRow("320, shorter than the floor") << 320 << 400.0 << 100.0 << 104.0 << 4.0;
        QTest::newRow("320, tall") << 320 << 400.0 << 293.0 << 293.0 << 98.0;
    }
    void layout()
    {
        QFETCH(int, dpi);
        QFETCH(qreal, w);
        QFETCH(qreal, h);
        QFETCH(qreal, layoutHeight);
        QFETCH(qreal, bandY);
        useDensity(dpi, false);
        ControlsHarness harness;
        auto* skin = harness.load<CustomDateSpinnerSkin>(QStringLiteral("CustomDateSpinnerSkin { width: %1; height: %2 }").arg(w).arg(h).toUtf8());
        QVERIFY(skin);
        const qreal t = skin->borderThickness();
        const qreal s = skin->selectionIndicatorHeight();
        QCOMPARE(skin->layoutHeight(), layoutHeight);
        QCOMPARE(skin->contentRect(), QRectF(t, t, w - 2 * t, layoutHeight - 2 * t));
        QCOMPARE(skin->backgroundRect(), QRectF(t, 0, w - 2 * t, layoutHeight));
        QCOMPARE(skin->shadowRect(), QRectF(2 * t, t, w - 4 * t, layoutHeight - 2 * t));
        QCOMPARE(skin->selectionIndicatorRect(), QRectF(0, bandY, w, s));
        // The layout's parts take those rectangles; the lists show only inside the mask.
        auto rectOf = [&](const char* name) {
            QQuickItem* item = ControlsHarness::child(skin, QString::fromLatin1(name));
            return item->mapRectToItem(skin, QRectF(0, 0, item->width(), item->height()));
        };
        QCOMPARE(rectOf("background"), skin->backgroundRect());
        QCOMPARE(rectOf("contentGroup"), skin->contentRect());
        QCOMPARE(rectOf("shadow"), skin->shadowRect());
        QCOMPARE(rectOf("mask"), skin->shadowRect());
        QVERIFY(ControlsHarness::child(skin, "mask")->clip());
        QCOMPARE(rectOf("selectionIndicator"), skin->selectionIndicatorRect());
        for (const char* part : {"background", "shadow", "selectionIndicator"})
            QCOMPARE(ControlsHarness::child(skin, QString::fromLatin1(part))->property("status").toInt(), 1);
    }

    // The list background: black edges, two bars from one gradient, nothing in the middle;
    // the left bar starts one unit above the top, the right one at the top.
    void listBackground()
    {
        useDensity(320, false); // t = 2
        ControlsHarness h(200, 200);
        QQuickItem* list = h.load("CustomSpinnerListSkin { x: 20; y: 20; width: 60; height: 100 }");
        QVERIFY(list);
        QTest::qWait(50);
        const QImage shot = h.window->grabWindow();
        auto at = [&](int x, int y) { return QColor(shot.pixel(20 + x, 20 + y)); };
        auto near = [](const QColor& a, QRgb b) {
            const QColor c = QColor::fromRgb(b);
            return qAbs(a.red() - c.red()) < 10 && qAbs(a.green() - c.green()) < 10 && qAbs(a.blue() - c.blue()) < 10;
        };
        // Edges.
        for (int y : {0, 50, 99}) {
            QCOMPARE(at(0, y).rgb(), QColor(Qt::black).rgb());
            QCOMPARE(at(1, y).rgb(), QColor(Qt::black).rgb());
            QCOMPARE(at(58, y).rgb(), QColor(Qt::black).rgb());
            QCOMPARE(at(59, y).rgb(), QColor(Qt::black).rgb());
        }
        // The bars: dark slate at the top, lightest at mid-height, darker grey at the bottom,
        // the same colour in both at a given height.
        QVERIFY(near(at(3, 2), 0x58687B));
        QVERIFY(near(at(3, 50), 0xCED9DA));
        QVERIFY(near(at(56, 50), 0xCED9DA));
        QVERIFY(near(at(56, 97), 0x64747A));
        QCOMPARE(at(3, 50).rgb(), at(56, 50).rgb());
        // The left bar ends one unit short of the bottom; the right one reaches it.
        QCOMPARE(at(3, 99).rgb(), QColor(Qt::white).rgb());
        QVERIFY(near(at(56, 99), 0x64747A));
        // Nothing between 3t and w - 3t.
        for (int x : {6, 30, 53})
            QCOMPARE(at(x, 50).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(CustomSpinnerListSkin::gradientStops().size(), 8);
    }

    // The date spinner is drawn by the frame skin, each wheel over the list skin, its rows
    // as high as the band.
    void dateSpinnerUsesBoth_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void dateSpinnerUsesBoth()
    {
        QFETCH(int, dpi);
        useDensity(dpi, false);
        ControlsHarness h(1000, 600);
        auto* spinner = h.load<DateSpinner>("DateSpinner { x: 10; y: 10 }");
        QVERIFY(spinner);
        auto* frame = qobject_cast<CustomDateSpinnerSkin*>(ControlsHarness::child(spinner, "skin"));
        QVERIFY(frame);
        QCOMPARE(spinner->rowHeight(), frame->selectionIndicatorHeight());
        for (const char* wheel : {"wheel_month", "wheel_day", "wheel_year"}) {
            QQuickItem* w = ControlsHarness::child(spinner, QString::fromLatin1(wheel));
            QVERIFY(w);
            QCOMPARE(skinClass(ControlsHarness::child(w, "listSkin")), QStringLiteral("CustomSpinnerListSkin"));
            // Inside the frame's content group.
            QVERIFY(frame->isAncestorOf(w));
        }
        // The band lies over the middle row.
        QQuickItem* day = ControlsHarness::child(spinner, "wheel_day");
        const QRectF dayRect = day->mapRectToItem(frame, QRectF(0, 0, day->width(), day->height()));
        QCOMPARE(frame->selectionIndicatorRect().y(), dayRect.y() + spinner->rowHeight());
        QCOMPARE(spinner->width(), spinner->implicitWidth());
    }
};

QTEST_MAIN(TestSpinnerSkins)
#include "tst_spinnerskins.moc"
