/*
 * Drives the button and icon controls with synthetic mouse and key events and checks their states,
 * images, label positions and signals. Each test builds its own ControlsHarness, loads one or two
 * controls into its window and reaches their inner parts by object name through
 * ControlsHarness::child(). The window and the controls go when the test returns. The density is a
 * process-wide value, DPIUtil::dpi: a test that needs another one sets it before loading a
 * control, and cleanup() sets 160 again. Tests with a _data partner run once per row, each with a
 * fresh harness.
 */
#include "ControlsHarness.h"
#include "components/BackButton.h"
#include "components/ButtonSkin.h"
#include "components/GoButton.h"
#include "components/IconButton.h"
#include "components/ImageButton.h"
#include "components/PictureIcon.h"
#include "platform/foundation/DPIUtil.h"

#include <QFontMetricsF>
#include <QtTest>

// Buttons and icon controls, driven through their QML layouts in an offscreen window.
class TestButtons : public QObject {
    Q_OBJECT

    static QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    static QString text(QQuickItem* item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

private slots:
    // Runs after every test and every data row, also when a QCOMPARE has returned early, so a
    // density set by one row does not reach the next.
    void cleanup() { DPIUtil::dpi = 160; }

    void pressAndRelease_data()
    {
        QTest::addColumn<bool>("releaseInside");
        QTest::addColumn<int>("clicks");
        QTest::newRow("released on the button") << true << 1;
        QTest::newRow("dragged off before release") << false << 0;
    }
    // A click counts only if the release lands on the button. The signal spy is attached before
    // the press so that it sees the whole gesture.
    void pressAndRelease()
    {
        QFETCH(bool, releaseInside);
        QFETCH(int, clicks);
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { x: 20; y: 20; label: \"Done\" }");
        QVERIFY(button);
        QSignalSpy clicked(button, &IconButton::clicked);
        QCOMPARE(button->skinState(), QStringLiteral("up"));
        const QPoint at = centre(button);
        QTest::mousePress(h.window.get(), Qt::LeftButton, {}, at);
        QCOMPARE(button->skinState(), QStringLiteral("down"));
        QVERIFY(button->isPressed());
        // (300, 400) lies inside the 320 x 480 window but far from the button at (20, 20), so the
        // window still gets the events.
        const QPoint releaseAt = releaseInside ? at : QPoint(300, 400);
        QTest::mouseMove(h.window.get(), releaseAt);
        // The pressed state follows the pointer while the mouse button is held: dragging off
        // clears it before the release, which then has nothing to click.
        QCOMPARE(button->isPressed(), releaseInside);
        QTest::mouseRelease(h.window.get(), Qt::LeftButton, {}, releaseAt);
        QCOMPARE(clicked.count(), clicks);
        QVERIFY(!button->isPressed());
    }

    void hoverShowsOver()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { x: 20; y: 20; label: \"Done\" }");
        auto* skin = qobject_cast<ButtonSkin*>(h.child(button, "skin"));
        QVERIFY(skin);
        // Starts from a point outside the button, so that the next move really enters it wherever
        // the pointer was before.
        QTest::mouseMove(h.window.get(), QPoint(1, 1));
        QTest::mouseMove(h.window.get(), centre(button));
        // The state is polled because hover may arrive a little after the move. The image is
        // compared only once the state has changed.
        QTRY_COMPARE(button->skinState(), QStringLiteral("over"));
        QVERIFY(skin->image().toString().endsWith(QStringLiteral("/btn_blue_hover.png")));
        QTest::mouseMove(h.window.get(), QPoint(300, 400));
        QTRY_COMPARE(button->skinState(), QStringLiteral("up"));
        QVERIFY(skin->image().toString().endsWith(QStringLiteral("/btn_blue.png")));
    }

    void disabledButton()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { x: 20; y: 20; label: \"Done\"; enabled: false }");
        auto* skin = qobject_cast<ButtonSkin*>(h.child(button, "skin"));
        QSignalSpy clicked(button, &IconButton::clicked);
        QCOMPARE(button->skinState(), QStringLiteral("disabled"));
        QCOMPARE(skin->opacity(), 0.5);
        // Neither a mouse click nor a direct call of click() may emit the signal while the button
        // is disabled.
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(button));
        button->click();
        QCOMPARE(clicked.count(), 0);
        // The pointer leaves before the button is enabled; resting on it, the pointer could give
        // "over" where "up" is expected.
        QTest::mouseMove(h.window.get(), QPoint(300, 400));
        button->setEnabled(true);
        QCOMPARE(button->skinState(), QStringLiteral("up"));
        QCOMPARE(skin->opacity(), 1.0);
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, centre(button));
        // The spy has been attached since before the blocked clicks, so a total of 1 also shows
        // that none of them was delivered late.
        QCOMPARE(clicked.count(), 1);
    }

    void keyboardClick()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { label: \"Done\" }");
        QSignalSpy clicked(button, &IconButton::clicked);
        // Key events go to the item with active focus, so without this call the button would get
        // none of them.
        button->forceActiveFocus();
        QTest::keyClick(h.window.get(), Qt::Key_Space);
        QTest::keyClick(h.window.get(), Qt::Key_Return);
        QTest::keyClick(h.window.get(), Qt::Key_A);
        // Space and Return give one click each and A gives none, hence 2.
        QCOMPARE(clicked.count(), 2);
    }

    void labelAndSize()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { label: \"OK\" }");
        QQuickItem* label = h.child(button, "label");
        QCOMPARE(text(label), QStringLiteral("OK"));
        const qreal shortWidth = button->width();
        // Even the shortest caption leaves a button of at least 21 by 21.
        QVERIFY(shortWidth >= 21 && button->height() >= 21);
        button->setLabel(QStringLiteral("A much longer caption"));
        QCOMPARE(text(label), QStringLiteral("A much longer caption"));
        QVERIFY2(button->width() > shortWidth, "the button grows with its label");
        // The label lies within the button.
        auto inButton = [&] { return label->mapRectToItem(button, QRectF(0, 0, label->width(), label->height())); };
        // Measured in the button's own coordinates, so items nested between label and button do
        // not matter. Polled, as the label may be placed after the text has changed.
        QTRY_VERIFY(inButton().left() >= 0 && inButton().right() <= button->width());
        // An explicit colour wins over the style's.
        button->setTextColor(Qt::red);
        QCOMPARE(label->property("color").value<QColor>(), QColor(Qt::red));
    }

    void iconFromStyle()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { styleName: \"calendarButton\" }");
        QQuickItem* icon = h.child(button, "icon");
        QVERIFY(icon->property("source").toUrl().toString().endsWith(QStringLiteral("dpi160/calendar_icon.png")));
        // At 160 dpi the icon is 20 wide; the 240-dpi test below expects the same size scaled by
        // its density.
        QCOMPARE(icon->width(), 20.0);
        // An icon set on the button replaces the one its style supplies.
        button->setIcon(QUrl(QStringLiteral("qrc:/skins/controls/dpi160/globus_icon.png")));
        QVERIFY(icon->property("source").toUrl().toString().endsWith(QStringLiteral("globus_icon.png")));
    }

    void iconAt240TakesTheScaled320Image()
    {
        // The density must be set before the control is loaded, because the image and its size are
        // checked straight after loading.
        DPIUtil::dpi = 240;
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { styleName: \"locationButton\" }");
        QQuickItem* icon = h.child(button, "icon");
        QVERIFY(icon->property("source").toUrl().toString().endsWith(QStringLiteral("dpi320/globus_icon.png")));
        // 20 * 240 / 160 = 30: the width follows the screen's density although the file comes from
        // the dpi320 folder.
        QCOMPARE(icon->width(), 30.0);
    }

    void backButton_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void backButton()
    {
        QFETCH(int, dpi);
        DPIUtil::dpi = dpi;
        ControlsHarness h;
        auto* button = h.load<BackButton>("BackButton { x: 10; y: 10 }");
        QVERIFY(button);
        auto* skin = qobject_cast<ButtonSkin*>(h.child(button, "skin"));
        // inherits() compares the class by name, so the test needs no header for this skin.
        QVERIFY(skin && skin->inherits("BackImageButtonSkin"));
        QQuickItem* label = h.child(button, "label");
        QCOMPARE(button->label(), QStringLiteral("Back"));
        QCOMPARE(text(label), QStringLiteral("Back"));
        QCOMPARE(button->styleName(), QStringLiteral("backButton"));
        QVERIFY(button->width() >= 21 && button->height() >= 21);
        const QString folder = QStringLiteral("/dpi%1/").arg(dpi);
        QCOMPARE(skin->image().toString(), QStringLiteral("qrc:/skins/controls") + folder + QStringLiteral("btn_back.png"));
        QTest::mousePress(h.window.get(), Qt::LeftButton, {}, centre(button));
        QCOMPARE(skin->image().toString(), QStringLiteral("qrc:/skins/controls") + folder + QStringLiteral("btn_back_hover.png"));
        QTest::mouseRelease(h.window.get(), Qt::LeftButton, {}, centre(button));

        // White whatever colour is asked for; half opacity when disabled, the label still white.
        button->setTextColor(Qt::black);
        // A QColor made from a plain RGB number is opaque, so this compares with solid white.
        QCOMPARE(label->property("color").value<QColor>(), QColor(0xFFFFFF));
        button->setEnabled(false);
        QCOMPARE(skin->opacity(), 0.5);
        // The plain image is back although the pointer was last on the button, so disabling wins
        // over hover.
        QCOMPARE(skin->image().toString(), QStringLiteral("qrc:/skins/controls") + folder + QStringLiteral("btn_back.png"));
        QCOMPARE(label->property("color").value<QColor>(), QColor(0xFFFFFF));
        h.screenshot(QStringLiteral("backbutton-disabled-%1").arg(dpi));
    }

    void imageButtonCaption()
    {
        ControlsHarness h;
        auto* banner = h.load<ImageButton>("ImageButton { width: 200; height: 40; label: \"Locations\" }");
        QVERIFY(banner);
        QQuickItem* label = h.child(banner, "stylableLabel");
        QCOMPARE(text(label), QStringLiteral("Locations"));
        // Measured with the control's own font, so the expected positions hold whatever font the
        // machine supplies.
        const qreal lw = QFontMetricsF(banner->font()).horizontalAdvance(QStringLiteral("Locations"));
        const qreal lh = QFontMetricsF(banner->font()).height();
        // A text 60 wide would start at (200 - 60) / 2 = 70.
        QCOMPARE(label->x(), (200 - lw) / 2);
        QCOMPARE(label->y(), (40 - lh) / 2);

        // A new label shows at once, centred again.
        banner->setLabel(QStringLiteral("MODIFY RESERVATION (1/3)"));
        QCOMPARE(text(label), QStringLiteral("MODIFY RESERVATION (1/3)"));
        const qreal lw2 = QFontMetricsF(banner->font()).horizontalAdvance(banner->label());
        QCOMPARE(label->x(), (200 - lw2) / 2);

        // Centred on the part right of the offset, moved down by the top padding.
        banner->setLabel(QStringLiteral("Deals"));
        banner->setLabelLeftOffset(20);
        banner->setLabelTopPadding(3);
        const qreal lw3 = QFontMetricsF(banner->font()).horizontalAdvance(QStringLiteral("Deals"));
        // The offset narrows the space and shifts its start, so the text moves by half of it: a
        // text 40 wide goes from 80 to 20 + (180 - 40) / 2 = 90.
        QCOMPARE(label->x(), 20 + (200 - 20 - lw3) / 2);
        QCOMPARE(label->y(), (40 - lh) / 2 + 3);

        // Explicit padding places it and ignores the offsets.
        banner->setLabelPaddingLeft(7);
        banner->setLabelPaddingTop(5);
        // The offset of 20 and the top padding of 3 are still set here, yet neither is added to
        // the explicit values.
        QCOMPARE(label->x(), 7.0);
        QCOMPARE(label->y(), 5.0);
    }

    void pictureIconTexts()
    {
        ControlsHarness h;
        // The parentheses make QML read the braces as an object; bare braces would be a script
        // block.
        auto* icon = h.load<PictureIcon>("PictureIcon { data: ({ left: \"5\", right: \"3\" }) }");
        QVERIFY(icon);
        QVERIFY(icon->width() > 0);
        QCOMPARE(icon->width(), icon->implicitWidth());
        QQuickItem* left = h.child(icon, "leftLabel");
        QQuickItem* right = h.child(icon, "rightLabel");
        QCOMPARE(text(left), QStringLiteral("5"));
        QCOMPARE(text(right), QStringLiteral("3"));
        // The texts are placed some time after the data is set, so the first position is polled
        // and the others are read once it is right.
        QTRY_COMPARE(right->x(), icon->width() / 2);
        QCOMPARE(left->x(), 0.0);
        const qreal centreY = icon->height() / 2;
        // One pixel of tolerance allows for rounding of the text's position.
        QVERIFY(qAbs(left->y() + left->height() / 2 - centreY) <= 1);
        QVERIFY(qAbs(right->y() + right->height() / 2 - centreY) <= 1);

        // A resize without new data keeps the texts where they are.
        const qreal placed = right->x();
        icon->setWidth(icon->width() * 2);
        // Gives a delayed placement time to run, so that the next check would notice it.
        QTest::qWait(30);
        QCOMPARE(right->x(), placed);
        // New data places them for the new size.
        icon->setData(QVariantMap{{"left", "4"}, {"right", "2"}});
        // With an icon 40 wide at first, the right text stays at 20 after the resize to 80 and
        // moves to 40 only with this new data.
        QTRY_COMPARE(right->x(), icon->width() / 2);

        icon->setData(QVariant());
        QCOMPARE(text(left), QString());
        QCOMPARE(text(right), QString());
    }

    void goButtonText()
    {
        ControlsHarness h;
        auto* go = h.load<GoButton>("GoButton { data: 42 }");
        QVERIFY(go);
        QQuickItem* label = h.child(go, "labelDisplay");
        QCOMPARE(text(label), QStringLiteral("42"));
        QTRY_VERIFY(label->y() > 0);
        QCOMPARE(label->x(), 0.0);
        QVERIFY(qAbs(label->y() + label->height() / 2 - go->height() / 2) <= 1);
        QSignalSpy changed(go, &GoButton::dataChanged);
        // Setting an equal value emits nothing. The two later changes, to "Go" and to an invalid
        // variant, make up the final count of 2.
        go->setData(42);
        QCOMPARE(changed.count(), 0);
        go->setData(QStringLiteral("Go"));
        QCOMPARE(text(label), QStringLiteral("Go"));
        go->setData(QVariant());
        QCOMPARE(text(label), QString());
        QCOMPARE(changed.count(), 2);
    }

    void displayIconDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("density");
        QTest::newRow("160") << 160 << 160;
        QTest::newRow("240") << 240 << 240;
        QTest::newRow("320") << 320 << 320;
        // A density without its own row of images, below or above the range, takes the 320 ones.
        QTest::newRow("120 takes 320") << 120 << 320;
        QTest::newRow("480 takes 320") << 480 << 320;
    }
    void displayIconDensity()
    {
        QFETCH(int, dpi);
        QFETCH(int, density);
        DPIUtil::dpi = dpi;
        ControlsHarness h;
        auto* go = h.load<GoButton>("GoButton {}");
        auto* picture = h.load<PictureIcon>("PictureIcon {}");
        const QString folder = QStringLiteral("/dpi%1/").arg(density);
        QVERIFY(go->icon().toString().contains(folder + QStringLiteral("go_button.png")));
        QVERIFY(picture->icon().toString().contains(folder + QStringLiteral("picture_icon.png")));
        // The control measures its icon, pixel for pixel.
        QCOMPARE(go->width(), 40.0 * density / 160);
        // The size follows the density of the chosen image, not of the screen: at 120 dpi the
        // height is 20 * 320 / 160 = 40.
        QCOMPARE(picture->height(), 20.0 * density / 160);
    }
};

// Supplies main() with the application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
