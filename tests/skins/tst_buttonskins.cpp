/*
 * Loads single buttons from one-line layouts, brings them to a pointer or disabled state, and
 * compares the skin beneath them with tables of expected classes, images, sizes and colours. A row
 * that depends on density sets it before the button is made; then enterState() drives the pointer,
 * and a retrying compare waits for the button to report its state before the skin's parts are
 * read. The lookups by kind and style name go straight to the style sheet, without a control.
 * Density and style rules are shared by the whole process, so cleanup() resets the first after
 * each row, and the test that changes a rule puts it back itself.
 */
#include "SkinsHarness.h"
#include "components/ButtonImageSkin.h"
#include "components/DrawnButtonSkin.h"
#include "components/IconButton.h"
#include "components/ImageButton.h"
#include "components/ImageButtonSkin.h"
#include "components/ThreePartsButtonSkin.h"
#include "platform/style/SkinStyleSheet.h"

#include <QFontInfo>
#include <QtTest>

using namespace SkinsTest;

// The button skins: which skin the style sheet gives a button, and each skin's parts per
// state and density, through the real layouts in an offscreen window.
class TestButtonSkins : public QObject {
    Q_OBJECT

    static ButtonSkin* skinOf(QQuickItem* button) { return qobject_cast<ButtonSkin*>(ControlsHarness::child(button, "skin")); }
    static QQuickItem* part(QQuickItem* button, const char* name) { return ControlsHarness::child(button, QString::fromLatin1(name)); }
    // Cuts the URL down to the piece that starts at "dpi", so expectations read
    // "dpi160/btn_black.png" whichever resource folder the skin uses. A URL without "/dpi" is
    // compared whole.
    static QString sourceOf(QQuickItem* item) { return fileOf(item->property("source").toUrl()); }
    static QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }

private slots:
    // Qt Test runs this after every data row, also when a check has ended the row early, so a
    // density of 320 or an iPad setting can't leak into the next row.
    void cleanup() { resetDensity(); }

    // Qt Test pairs this table with the test of the same name less "_data". An empty and an
    // unknown style name both fall back to the skin of the plain button, so a misspelt style still
    // yields a usable button.
    void styleSheetPicksTheSkin_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("skin");
        QTest::newRow("no style") << "" << "ImageButtonSkin";
        QTest::newRow("unknown style") << "noSuchStyle" << "ImageButtonSkin";
        QTest::newRow("black") << "blackButton" << "ImageButtonSkin";
        QTest::newRow("bar") << "barButton" << "ImageButtonSkin";
        QTest::newRow("add") << "addButton" << "ImageButtonCenterSkin";
        QTest::newRow("location") << "locationButton" << "ImageButtonCenterSkin";
        QTest::newRow("calendar") << "calendarButton" << "ImageButtonCenterSkin";
        QTest::newRow("blue") << "blueButton" << "ThreePartsBlueButtonSkin";
        QTest::newRow("green") << "greenButton" << "ThreePartsGreenButtonSkin";
        QTest::newRow("red") << "redButton" << "ThreePartsRedButtonSkin";
        QTest::newRow("delete") << "deleteButton" << "ThreePartsRedButtonSkin";
        // The style name alone doesn't settle the skin: "backButton" on the kind "Button" gives
        // the three-part skin, while the same name on the kind "BackButton" gives
        // BackImageButtonSkin, as the table of other kinds shows.
        QTest::newRow("back style on a plain button") << "backButton" << "ThreePartsBackButtonSkin";
        QTest::newRow("main menu") << "mainMenuButton" << "MainMenuButtonSkin";
        // Both main menu styles share one skin class; they differ only in the pictures, which
        // mainMenuImages() checks.
        QTest::newRow("main menu on an iPad") << "mainMenuButtonIPad" << "MainMenuButtonSkin";
        QTest::newRow("secondary") << "secondaryButton" << "SecondaryButtonSkin";
    }
    // Compares two routes to the same answer: the class of the skin a live button really carries,
    // and the name the style sheet returns for the pair of kind and style.
    void styleSheetPicksTheSkin()
    {
        QFETCH(QString, styleName);
        QFETCH(QString, skin);
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { label: \"Book\"; styleName: \"" + styleName.toUtf8() + "\" }");
        QVERIFY(button);
        ButtonSkin* found = skinOf(button);
        QVERIFY(found);
        QCOMPARE(skinClass(found), skin);
        // The skin must point back at the button that owns it.
        QCOMPARE(found->host(), button);
        // An IconButton is looked up under the kind "Button", not under its own type name.
        QCOMPARE(SkinStyleSheet::skinName(QStringLiteral("Button"), styleName), skin);
    }

    void otherKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("skin");
        QTest::newRow("back button") << "BackButton" << "backButton" << "BackImageButtonSkin";
        QTest::newRow("image button") << "ImageButton" << "" << "ButtonImageSkin";
        QTest::newRow("action bar") << "ActionBar" << "" << "ActionBarSkin";
        QTest::newRow("tab bar") << "TabBar" << "" << "TabbedViewNavigatorTabBarSkin";
        QTest::newRow("text input") << "TextInput" << "" << "TextInputSkin";
        QTest::newRow("borderless input") << "TextInput" << "noBorder" << "NoBorderTextInputSkin";
        QTest::newRow("search field") << "TextInput" << "searchInput" << "SearchTextInputSkin";
        QTest::newRow("spinner frame") << "SpinnerListContainer" << "" << "CustomDateSpinnerSkin";
        QTest::newRow("spinner list") << "SpinnerList" << "" << "CustomSpinnerListSkin";
        // A kind without rules gives an empty name rather than the default button skin; only an
        // unknown style within a known kind falls back.
        QTest::newRow("unknown kind") << "Slider" << "" << "";
    }
    void otherKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, styleName);
        QFETCH(QString, skin);
        QCOMPARE(SkinStyleSheet::skinName(kind, styleName), skin);
        // Name and URL must be empty together, so a caller may test either one to learn that there
        // is no skin.
        QCOMPARE(SkinStyleSheet::skinUrl(kind, styleName).isEmpty(), skin.isEmpty());
    }

    // A new style name, or a new rule, gives a shown button its new skin at once.
    void skinFollowsStyleAndRules()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { label: \"Go\" }");
        QCOMPARE(skinClass(skinOf(button)), QStringLiteral("ImageButtonSkin"));
        // The compares that follow don't wait, so the change of skin has to be complete when the
        // setter returns. The skin is fetched anew each time because an earlier pointer may refer
        // to the skin that was replaced.
        button->setStyleName(QStringLiteral("greenButton"));
        QCOMPARE(skinClass(skinOf(button)), QStringLiteral("ThreePartsGreenButtonSkin"));
        QCOMPARE(skinOf(button)->host(), button);
        // Changes the rule and not the button: the style name stays "greenButton", yet the button
        // on show has to take the new class.
        SkinStyleSheet::setSkin(QStringLiteral("Button"), QStringLiteral("greenButton"), QStringLiteral("SecondaryButtonSkin"));
        QCOMPARE(skinClass(skinOf(button)), QStringLiteral("SecondaryButtonSkin"));
        // Puts the original rule back, which both proves a second change works and keeps the later
        // green button rows valid, since rules outlive this button.
        SkinStyleSheet::setSkin(QStringLiteral("Button"), QStringLiteral("greenButton"), QStringLiteral("ThreePartsGreenButtonSkin"));
        QCOMPARE(skinClass(skinOf(button)), QStringLiteral("ThreePartsGreenButtonSkin"));
    }

    // Each three-part member in each state and density: its three images, unchanged by the
    // state; half opacity only when disabled; never below 21 x 21.
    void threeParts_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("iPad");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("state");
        // The flag has240 tells whether a family has pictures of its own for density 240; here
        // only the back button has.
        const struct { const char* style; const char* prefix; bool has240; } members[] = {
            {"blueButton", "button_blue_", false},
            {"greenButton", "button_green_", false},
            {"redButton", "button_red_", false},
            {"backButton", "back_button_", true},
        };
        // Density 120 stands for a class without pictures of its own, and the iPad row keeps 160
        // to show that the device type outweighs the number.
        const struct { int dpi; bool iPad; const char* name; } densities[] = {
            {160, false, "160"}, {240, false, "240"}, {320, false, "320"}, {120, false, "120"}, {160, true, "iPad"}};
        for (const auto& m : members)
            for (const auto& d : densities)
                for (const char* state : {"up", "over", "down", "disabled"}) {
                    // An iPad takes 320 whatever its density, 240 and 320 take their own folder,
                    // and anything else takes 160, so 120 ends at "dpi160/".
                    int folder = d.iPad ? 320 : d.dpi == 240 || d.dpi == 320 ? d.dpi : 160;
                    // Families without a 240 set go up to the larger pictures, not down:
                    // "blueButton" at 240 expects "dpi320/", while "backButton" at 240 stays with
                    // "dpi240/".
                    if (folder == 240 && !m.has240)
                        folder = 320;
                    // Builds row names such as "blueButton 240 down", so a failure names its
                    // style, density and state. Four styles, five densities and four states make
                    // 80 rows.
                    QTest::addRow("%s %s %s", m.style, d.name, state)
                        << m.style << m.prefix << d.dpi << d.iPad << QStringLiteral("dpi%1/").arg(folder)
                        << state;
                }
    }
    void threeParts()
    {
        QFETCH(QString, styleName);
        QFETCH(QString, prefix);
        QFETCH(int, dpi);
        QFETCH(bool, iPad);
        QFETCH(QString, folder);
        QFETCH(QString, state);
        // Has to come before the load, so that the skin is created under the density of the row.
        useDensity(dpi, iPad);
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { x: 20; y: 20; label: \"Continue\"; styleName: \"" + styleName.toUtf8() + "\" }");
        auto* skin = qobject_cast<ThreePartsButtonSkin*>(skinOf(button));
        QVERIFY(skin);
        enterState(h, button, state);
        // The state arrives through window events, so the compare retries while events are
        // processed. Reading the parts before it succeeds could show the previous state.
        QTRY_COMPARE(button->skinState(), state);
        // In the file names "front" is the left end and "back" the right end. The state is absent
        // from the expected names, because these skins keep the same pictures in all four states.
        QCOMPARE(sourceOf(part(button, "leftPart")), folder + prefix + "front.png");
        QCOMPARE(sourceOf(part(button, "middlePart")), folder + prefix + "middle.png");
        QCOMPARE(sourceOf(part(button, "rightPart")), folder + prefix + "back.png");
        for (const char* name : {"leftPart", "middlePart", "rightPart"})
            QCOMPARE(part(button, name)->property("status").toInt(), 1); // Image.Ready
        // The dimming is read from the skin, not from the button, whose own opacity isn't examined
        // here.
        QCOMPARE(skin->opacity(), state == u"disabled" ? 0.5 : 1.0);
        QCOMPARE(part(button, "label")->property("text").toString(), QStringLiteral("Continue"));
        // The three parts cover the button edge to edge, label above them.
        QCOMPARE(part(button, "leftPart")->x(), 0.0);
        // With the next two checks this proves there is neither gap nor overlap: the middle starts
        // where the left part ends and stops where the right part starts, and the right part ends
        // at the button's width.
        QCOMPARE(part(button, "rightPart")->x() + part(button, "rightPart")->width(), button->width());
        QCOMPARE(part(button, "middlePart")->x(), part(button, "leftPart")->width());
        QCOMPARE(part(button, "middlePart")->x() + part(button, "middlePart")->width(), part(button, "rightPart")->x());
        QVERIFY(button->width() >= 21 && button->height() >= 21);
        // Ends the press while the button and its window still exist; enterState() leaves the
        // mouse button held on purpose.
        if (state == u"down")
            release(h, button);
    }

    // Every one of the six button skins is at least 21 x 21, even without a label or images.
    void leastSize_data()
    {
        QTest::addColumn<QString>("styleName");
        // The default style is an empty string, which would leave its row without a readable name,
        // so that row is called "default".
        for (const char* s : {"", "addButton", "blueButton", "greenButton", "redButton", "backButton", "mainMenuButton", "secondaryButton"})
            QTest::newRow(*s ? s : "default") << s;
    }
    void leastSize()
    {
        QFETCH(QString, styleName);
        ControlsHarness h;
        // Without a label the text can't widen the button, so the implicit size has to reach 21 by
        // the skin's minimum or its pictures.
        auto* button = h.load<IconButton>("IconButton { styleName: \"" + styleName.toUtf8() + "\" }");
        QVERIFY(skinOf(button));
        QVERIFY(button->implicitWidth() >= 21);
        QVERIFY(button->implicitHeight() >= 21);
        // An explicit size below the minimum mustn't lower the minimum itself: after 5 x 5 the
        // skin still reports 21 x 21.
        button->setSize(QSizeF(5, 5));
        QCOMPARE(skinOf(button)->minimumWidth(), 21.0);
        QCOMPARE(skinOf(button)->minimumHeight(), 21.0);
    }

    // The single-image skins show the image bound to each state; disabled at half opacity.
    void singleImage_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("expectedSkin");
        for (const char* s : {"up", "over", "down", "disabled"}) {
            // "over" and "down" share the hover picture, and "up" and "disabled" share the plain
            // one, so only the opacity tells a disabled button from one at rest.
            const bool lit = QByteArray(s) == "over" || QByteArray(s) == "down";
            QTest::addRow("black %s", s) << "blackButton" << s << (lit ? "btn_black_hover.png" : "btn_black.png") << "ImageButtonSkin";
            // The default style and "blackButton" use the same skin class, so this pair of rows
            // shows that the pictures depend on the style and not on the class.
            QTest::addRow("default %s", s) << "" << s << (lit ? "btn_blue_hover.png" : "btn_blue.png") << "ImageButtonSkin";
            QTest::addRow("add %s", s) << "addButton" << s << (lit ? "btn_add_hover.png" : "btn_add.png") << "ImageButtonCenterSkin";
        }
    }
    void singleImage()
    {
        QFETCH(QString, styleName);
        QFETCH(QString, state);
        QFETCH(QString, image);
        QFETCH(QString, expectedSkin);
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { x: 20; y: 20; label: \"Done\"; styleName: \"" + styleName.toUtf8() + "\" }");
        ButtonSkin* skin = skinOf(button);
        QCOMPARE(skinClass(skin), expectedSkin);
        enterState(h, button, state);
        QTRY_COMPARE(button->skinState(), state);
        // No density is set in this test, so the folder is that of 160, the value cleanup()
        // restores.
        QCOMPARE(sourceOf(part(button, "face")), QStringLiteral("dpi160/") + image);
        QCOMPARE(skin->opacity(), state == u"disabled" ? 0.5 : 1.0);
        if (state == u"down")
            release(h, button);
    }

    // The centred skin shows its image at its own size in the middle of a larger button.
    void centredImage()
    {
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { x: 10; y: 10; width: 120; height: 60; styleName: \"addButton\" }");
        QQuickItem* face = part(button, "face");
        QCOMPARE(face->property("status").toInt(), 1);
        const QSizeF own = qobject_cast<ImageButtonCenterSkin*>(skinOf(button))->faceSize();
        // Guards the checks below: a face of width 0, or one stretched over all 120, could pass
        // the centring sums without proving anything.
        QVERIFY(own.width() > 0 && own.width() < 120);
        QCOMPARE(face->size(), own);
        // Half the spare width lies on each side; a face 40 wide, for example, would start at (120
        // - 40) / 2 = 40.
        QCOMPARE(face->x(), (120 - own.width()) / 2);
        QCOMPARE(face->y(), (60 - own.height()) / 2);
    }

    // The drawn skins' state table: layers shown, label colour, opacity always 1.
    void drawnStates_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<bool>("disabledLayer");
        QTest::addColumn<QRgb>("labelColour");
        // Neither layers nor colour identify a state alone: "over" and "down" show the same layers
        // and differ in label colour, while "over" and "disabled" share a colour and differ in
        // layers.
        for (const char* s : {"mainMenuButton", "secondaryButton"}) {
            QTest::addRow("%s up", s) << s << "up" << false << false << QRgb(0xFFFFFF);
            QTest::addRow("%s over", s) << s << "over" << true << false << QRgb(0x777777);
            QTest::addRow("%s down", s) << s << "down" << true << false << QRgb(0x005EB8);
            QTest::addRow("%s disabled", s) << s << "disabled" << false << true << QRgb(0x777777);
        }
    }
    void drawnStates()
    {
        QFETCH(QString, styleName);
        QFETCH(QString, state);
        QFETCH(bool, highlight);
        QFETCH(bool, disabledLayer);
        QFETCH(QRgb, labelColour);
        ControlsHarness h;
        // A colour asked of the button never reaches the label.
        auto* button = h.load<IconButton>("IconButton { x: 20; y: 20; width: 240; label: \"Start a Reservation\"; textColor: \"red\"; styleName: \""
                                          + styleName.toUtf8() + "\" }");
        auto* skin = qobject_cast<DrawnButtonSkin*>(skinOf(button));
        QVERIFY(skin);
        enterState(h, button, state);
        QTRY_COMPARE(button->skinState(), state);
        // The base layer stays visible in all four states; the highlight and disabled layers come
        // in addition to it and don't replace it.
        QVERIFY(part(button, "baseLayer")->isVisible());
        QCOMPARE(part(button, "highlightLayer")->isVisible(), highlight);
        QCOMPARE(part(button, "disabledLayer")->isVisible(), disabledLayer);
        QQuickItem* label = part(button, "labelDisplay");
        // QColor made from a QRgb ignores the alpha bits and is opaque, so the table can give
        // colours as plain 0xRRGGBB. The red asked for in the layout must not show up here.
        QCOMPARE(colorOf(label), QColor(labelColour));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Start a Reservation"));
        // Unlike the picture skins, which fade to 0.5, a drawn skin shows the disabled state with
        // its own layer and stays fully opaque.
        QCOMPARE(skin->opacity(), 1.0);
        const QFont font = label->property("font").value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("MyHeading"));
        QVERIFY(font.bold() && font.italic());
        // QFont only repeats what was requested, whereas QFontInfo describes the font that was
        // really matched, so this check fails if no italic face is found.
        QVERIFY(QFontInfo(font).italic());
        if (state == u"down")
            release(h, button);
    }

    // The main-menu skin fills its layers with the menu images; the iPad style takes the
    // iPad's 320-dpi images, whatever the density.
    void mainMenuImages_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("highlight");
        QTest::newRow("160") << "mainMenuButton" << 160 << "dpi160/main_menu_button.png" << "dpi160/main_menu_button_down.png";
        QTest::newRow("240") << "mainMenuButton" << 240 << "dpi240/main_menu_button.png" << "dpi240/main_menu_button_down.png";
        QTest::newRow("320") << "mainMenuButton" << 320 << "dpi320/main_menu_button.png" << "dpi320/main_menu_button_down.png";
        // The density is 160 and the device isn't set to an iPad, so only the style name can lead
        // to the 320 pictures.
        QTest::newRow("iPad style") << "mainMenuButtonIPad" << 160 << "dpi320/main_menu_button_ipad.png"
                                    << "dpi320/main_menu_button_down_ipad.png";
    }
    void mainMenuImages()
    {
        QFETCH(QString, styleName);
        QFETCH(int, dpi);
        QFETCH(QString, base);
        QFETCH(QString, highlight);
        useDensity(dpi, false);
        ControlsHarness h;
        auto* button = h.load<IconButton>("IconButton { label: \"Menu\"; styleName: \"" + styleName.toUtf8() + "\" }");
        auto* skin = qobject_cast<MainMenuButtonSkin*>(skinOf(button));
        QVERIFY(skin);
        QCOMPARE(fileOf(skin->baseImage()), base);
        QCOMPARE(fileOf(skin->highlightImage()), highlight);
        const QList<QQuickItem*> images = part(button, "baseLayer")->childItems();
        // The layer must hold exactly one picture, which makes first() below unambiguous.
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first()->property("status").toInt(), 1);
        // The pressed picture is read when the button is first pressed.
        QQuickItem* pressedImage = part(button, "highlightLayer")->childItems().first();
        // Must be checked before the press, since the first press fills the source in and the
        // empty URL can't be observed afterwards.
        QCOMPARE(pressedImage->property("source").toUrl(), QUrl());
        enterState(h, button, QStringLiteral("down"));
        QTRY_COMPARE(button->skinState(), QStringLiteral("down"));
        QCOMPARE(sourceOf(pressedImage), highlight);
        QCOMPARE(pressedImage->property("status").toInt(), 1);
    }

    // The image control's caption, laid out by its four styles.
    void captionLayout_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<QString>("styles");
        // A negative value isn't a position but carries the offset with its sign turned: -20 means
        // "centred in what is left after an offset of 20". Values from 0 up are exact positions.
        QTest::addColumn<qreal>("expectedX"); // NaN: centred on the whole skin
        // NaN means that the caption isn't centred vertically at all and the top padding alone
        // gives y.
        QTest::addColumn<qreal>("expectedYShift");
        QTest::newRow("no styles: centred both ways") << 200.0 << 40.0 << "" << qQNaN() << 0.0;
        QTest::newRow("left offset") << 200.0 << 40.0 << "labelLeftOffset: 20" << -20.0 << 0.0;
        QTest::newRow("top shift") << 200.0 << 40.0 << "labelTopPadding: 4" << qQNaN() << 4.0;
        QTest::newRow("padding wins over offset") << 200.0 << 40.0 << "labelLeftOffset: 20; labelPaddingLeft: 7; labelPaddingTop: 3" << 7.0 << qQNaN();
        QTest::newRow("padding without top") << 200.0 << 40.0 << "labelPaddingLeft: 7" << 7.0 << qQNaN();
    }
    void captionLayout()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(QString, styles);
        QFETCH(qreal, expectedX);
        QFETCH(qreal, expectedYShift);
        ControlsHarness h;
        auto* control = h.load<ImageButton>(QStringLiteral("ImageButton { width: %1; height: %2; label: \"Reservation Details\"; %3 }")
                                                .arg(width).arg(height).arg(styles).toUtf8());
        auto* skin = qobject_cast<ButtonImageSkin*>(ControlsHarness::child(control, "skin"));
        QVERIFY(skin);
        QQuickItem* label = ControlsHarness::child(control, "stylableLabel");
        QCOMPARE(label->parentItem()->objectName(), QStringLiteral("imageGroup"));
        // Expected positions are built from the size the control reports for its caption, so the
        // test doesn't depend on the metrics of a particular font.
        const qreal lw = control->labelWidth();
        const qreal lh = control->labelHeight();
        QCOMPARE(label->width(), lw);
        QCOMPARE(label->height(), lh);
        // NaN has to be tested first, because each comparison with it is false and it would fall
        // through to the last branch. For an offset of 20, a width of 200 and a caption 60 wide,
        // the middle branch gives 20 + (200 - 20 - 60) / 2 = 80.
        if (std::isnan(expectedX))
            QCOMPARE(label->x(), (width - lw) / 2);
        else if (expectedX < 0) // an offset: centred on the part right of it
            QCOMPARE(label->x(), -expectedX + (width + expectedX - lw) / 2);
        else
            QCOMPARE(label->x(), expectedX);
        // With a left padding set, y is the top padding, 3 in the one row that gives it, and 0
        // when it is left out; the height of the skin then plays no part.
        if (std::isnan(expectedYShift))
            QCOMPARE(label->y(), styles.contains(QLatin1String("labelPaddingTop")) ? 3.0 : 0.0);
        else
            QCOMPARE(label->y(), (height - lh) / 2 + expectedYShift);
    }

    // Calls the position formula directly with fixed sizes, so the results can be worked out by
    // hand without a window or font. NaN stands for a style that isn't set.
    void captionExamples()
    {
        // Offset 20 on a skin 200 wide with a caption 60 wide starts the caption at 80.
        QCOMPARE(ButtonImageSkin::labelPosition({200, 40}, {60, 20}, 20, qQNaN(), qQNaN(), qQNaN()), QPointF(80, 10));
        // A caption wider than the space right of the offset starts left of the offset.
        const QPointF wide = ButtonImageSkin::labelPosition({200, 40}, {220, 20}, 20, qQNaN(), qQNaN(), qQNaN());
        // The sum is 20 + (200 - 20 - 220) / 2 = 20 - 20 = 0: the negative spare space isn't
        // clamped, so the caption moves left and still runs 20 past the right edge.
        QCOMPARE(wide.x(), 0.0);
        QVERIFY(wide.x() + 220 > 200);
        // Not rounded.
        QCOMPARE(ButtonImageSkin::labelPosition({201, 41}, {60, 20}, 0, 0, qQNaN(), qQNaN()), QPointF(70.5, 10.5));
    }

    // A new label shows at the next layout.
    void newCaptionShows()
    {
        ControlsHarness h;
        auto* control = h.load<ImageButton>("ImageButton { width: 300; label: \"Pick Up\" }");
        QQuickItem* label = ControlsHarness::child(control, "stylableLabel");
        QCOMPARE(label->property("text").toString(), QStringLiteral("Pick Up"));
        control->setLabel(QStringLiteral("Return Location"));
        // The label item found before the change is read again without waiting, so the control has
        // to update that same item within setLabel().
        QCOMPARE(label->property("text").toString(), QStringLiteral("Return Location"));
        QCOMPARE(label->width(), control->labelWidth());
        // The new text has a different width, so both size and position must be worked out again;
        // keeping the old x would leave the caption off centre in the 300.
        QCOMPARE(label->x(), (300 - control->labelWidth()) / 2);
    }
};

// Supplies main() and runs the private slots as tests. The moc output is included after the class
// because a Q_OBJECT class defined in a source file needs its meta-object code compiled where the
// definition is visible.
QTEST_MAIN(TestButtonSkins)
#include "tst_buttonskins.moc"
