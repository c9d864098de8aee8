/*
 * Draws the skinned controls one at a time in a harness window, grabs each state as an image and
 * pastes the grabs into one PNG sheet per density. gallery() runs once per row of gallery_data():
 * it sets the density, collects rows of images through grabOf(), then measures and paints the
 * sheet. Controls share the same window, so each is hidden once grabbed. hasInk() guards against
 * blank grabs for the buttons, bars and date spinner; how the sheet looks is left to a person to
 * judge.
 */
#include "SkinsHarness.h"
#include "components/IconButton.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace SkinsTest;

// A gallery of every skin in every state at 160, 240 and 320 dpi, composed from grabs of the
// real controls, saved as <build>/screenshots/skins/gallery-<dpi>.png.
class TestSkinGallery : public QObject {
    Q_OBJECT

    // The part of the window an item covers.
    static QImage grabOf(ControlsHarness& h, QQuickItem* item)
    {
        // Lets pending layout and painting finish, or the grab could show the previous state.
        QTest::qWait(30);
        const QImage window = h.window->grabWindow();
        // Rounds outwards to whole pixels so that no edge is cut: an item at x 10.5 and 20 wide
        // covers pixels 10 to 30, 21 in all.
        const QRect r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
        return window.copy(r);
    }

    // Stops at the first pixel with lightness below 235 of 255, so very pale greys still count as
    // blank. An empty image has no pixels and gives false.
    static bool hasInk(const QImage& image)
    {
        // Something other than the white window shows.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).lightness() < 235)
                    return true;
        return false;
    }

private slots:
    void cleanup() { resetDensity(); }

    void gallery_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void gallery()
    {
        QFETCH(int, dpi);
        useDensity(dpi, false);
        // Sizes are written for 160 dpi and scaled by this: at 240 it is 1.5, making the window
        // 600 by 480; at 320 it is 2, making it 800 by 640.
        const qreal s = dpi / 160.0;
        ControlsHarness h(int(400 * s), int(320 * s));
        QList<QList<QImage>> rows;
        QStringList rowNames;

        // Buttons: every style in the four states.
        const QStringList states{"up", "over", "down", "disabled"};
        for (const char* style : {"", "blackButton", "addButton", "calendarButton", "blueButton", "greenButton", "redButton",
                                  "backButton", "mainMenuButton", "mainMenuButtonIPad", "secondaryButton"}) {
            // The prefix matches both main menu styles, which get a fixed width, 300 at 240 dpi;
            // the others keep their own width.
            const QByteArray width = QByteArray(style).startsWith("mainMenu") ? "width: " + QByteArray::number(int(200 * s)) + "; " : QByteArray();
            const QByteArray label = QByteArray(style) == "addButton" || QByteArray(style) == "calendarButton" ? "" : "label: \"Continue\"; ";
            auto* button = h.load<IconButton>("IconButton { x: 10; y: 10; " + width + label + "styleName: \"" + style + "\" }");
            QVERIFY(button);
            QList<QImage> row;
            for (const QString& state : states) {
                enterState(h, button, state);
                // The state is polled before the grab, so a skin that is slow to switch is not
                // captured in its old look.
                QTRY_COMPARE(button->skinState(), state);
                row << grabOf(h, button);
                QVERIFY2(hasInk(row.last()), style);
                // The press is held while the picture is taken and let go here, before the loop
                // moves on to "disabled".
                if (state == u"down")
                    release(h, button);
            }
            rows << row;
            rowNames << (*style ? style : "default");
            // The next control is loaded into the same window, so one left visible would show up
            // in its grab.
            button->setVisible(false);
        }

        // Bars: action bars with their areas, and the tab bar with its selected tab.
        const QByteArray w = QByteArray::number(int(320 * s));
        const QList<QByteArray> bars{
            "ActionBar { width: " + w + "; title: \"Home\" }",
            "LocationsActionBar { width: " + w + "; title: \"Nearby Details\"; backVisible: true }",
            "ActionBar { width: " + w + "; title: \"Directions\"; navigationContent: [BackButton {}]\n actionContent: [IconButton { styleName: \"blackButton\"; label: \"Map\" }] }",
            "ActionBar { width: " + w + "; title: \"Modify or Cancel a Reservation You Made\"; navigationContent: [BackButton {}] }",
            "ActionBar { width: " + w + "; title: \"Home\"; titleContent: [Text { text: \"Title content\"; color: \"yellow\"; font.pixelSize: 18 * " + QByteArray::number(s) + " }] }",
        };
        for (const QByteArray& qml : bars) {
            QQuickItem* bar = h.load(qml);
            QVERIFY2(bar, qml.constData());
            QTest::qWait(40);
            rows << QList<QImage>{grabOf(h, bar)};
            QVERIFY(hasInk(rows.last().first()));
            rowNames << QString::fromUtf8(qml.left(qml.indexOf(' ')));
            bar->setVisible(false);
        }
        QString tabs;
        // For find_me this gives the label "find me" and the icon tab_find_me_button at the
        // current density. The comma after the last entry adds no element to the JavaScript array.
        for (const char* name : {"home", "find_me", "locations", "deals", "my_profile"})
            tabs += QStringLiteral("{name: \"%1\", label: \"%2\", icon: \"%3\"},")
                        .arg(QLatin1String(name), QString::fromLatin1(name).replace(u'_', u' '),
                             DPIUtil::imageSource(QStringLiteral("app"), QStringLiteral("tab_%1_button").arg(QLatin1String(name)), {160, 320}));
        // The skin reads its tabs from bar.app, so a small QML object provides them here without
        // the whole application. Index 1 draws the second tab, find_me, as selected.
        QQuickItem* tabBar = h.load(QStringLiteral("TabbedViewNavigatorTabBarSkin { width: %1; height: %2\n"
                                                   "bar: Item { property QtObject app: QtObject { property int selectedIndex: 1\n"
                                                   "  property var tabs: [%3]\n function selectTab(i) { selectedIndex = i } } } }")
                                        .arg(int(320 * s)).arg(int(65 * s)).arg(tabs).toUtf8());
        QVERIFY(tabBar);
        rows << QList<QImage>{grabOf(h, tabBar)};
        rowNames << QStringLiteral("tab bar");
        tabBar->setVisible(false);

        // Text inputs: each skin in its four states.
        for (const char* style : {"", "noBorder", "searchInput"}) {
            QList<QImage> row;
            // The index encodes the state: 0 is enabled with text, 1 disabled with text, 2 enabled
            // with prompt, 3 disabled with prompt. Each one is a newly loaded control.
            for (int i = 0; i < 4; ++i) {
                const bool enabled = i % 2 == 0;
                const bool prompt = i >= 2;
                QQuickItem* input = h.load(QStringLiteral("CustomTextInput { x: 10; y: 10; width: %1; styleName: \"%2\"; "
                                                          "promptText: \"Last name\"; enabled: %3; %4 }")
                                               .arg(int(180 * s)).arg(QLatin1String(style), enabled ? "true" : "false",
                                                    prompt ? "" : "text: \"Smith\"")
                                               .toUtf8());
                QVERIFY(input);
                row << grabOf(h, input);
                input->setVisible(false);
            }
            rows << row;
        }
        // The date spinner in its frame.
        QQuickItem* spinner = h.load("DateSpinner { x: 10; y: 10 }");
        QVERIFY(spinner);
        QTest::qWait(300);
        rows << QList<QImage>{grabOf(h, spinner)};
        QVERIFY(hasInk(rows.last().first()));
        spinner->setVisible(false);

        // Compose: one row per control, its states side by side.
        const int gap = int(6 * s);
        // The first pass only measures, because the sheet needs its size before painting. At a gap
        // of 6, images 50 and 40 wide need 6 + 50 + 6 + 40 + 6 = 108; the widest row sets the
        // width.
        int width = 0, height = gap;
        for (const auto& row : rows) {
            int rw = gap, rh = 0;
            for (const QImage& i : row) {
                rw += i.width() + gap;
                rh = std::max(rh, i.height());
            }
            width = std::max(width, rw);
            height += rh + gap;
        }
        QImage sheet(width, height, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so the fill is needed for the gaps and beside
        // shorter rows.
        sheet.fill(QColor(0xF4F6F8));
        QPainter p(&sheet);
        int y = gap;
        // Repeats the steps of the measuring pass; a change to the spacing in one must be made in
        // the other, or images get clipped.
        for (const auto& row : rows) {
            int x = gap, rh = 0;
            for (const QImage& i : row) {
                p.drawImage(x, y, i);
                x += i.width() + gap;
                rh = std::max(rh, i.height());
            }
            y += rh + gap;
        }
        // Ends the painting before the image is saved.
        p.end();
        // The environment variable has to be set for the run, since the output path is built on
        // it.
        const QString dir = qEnvironmentVariable("QUORVEL_BUILD_DIR") + QStringLiteral("/screenshots/skins");
        QDir().mkpath(dir);
        // A folder that could not be made shows up here as a failed save. The density in the name
        // keeps the three sheets apart, and a new run overwrites them.
        QVERIFY(sheet.save(dir + QStringLiteral("/gallery-%1.png").arg(dpi)));
    }
};

QTEST_MAIN(TestSkinGallery)
#include "tst_skingallery.moc"
