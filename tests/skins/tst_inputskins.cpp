/*
 * Loads real text inputs from QML into a harness window and checks their skins' states, geometry,
 * images and text. A Form bundles the window, one input, its skin and a second focusable item;
 * most tests build their own, so controls do not carry over. The _data functions fill the rows
 * that states() and searchInset() fetch. Density and style declarations outlive a Form, so density
 * is set before one is built and cleanup() undoes both. Style and layout changes can land after
 * the call that causes them, hence the polling and short waits.
 */
#include "SkinsHarness.h"
#include "components/TextInputSkin.h"
#include "core/components/CustomTextInput.h"
#include "platform/style/StyleSheet.h"

#include <QtTest>

using namespace SkinsTest;

// The text input skins: the four states with the prompt label and half opacity, the
// borderless skin's padding copies, the search field's layout and clear icon.
class TestInputSkins : public QObject {
    Q_OBJECT

    struct Form {
        ControlsHarness h;
        // Takes the focus away from the input, which is how promptLabelKept() brings the prompt
        // back.
        QQuickItem* other = nullptr;
        CustomTextInput* input = nullptr;
        // Null when the input failed to load or its child "skin" is of another class, so a test
        // should check it before use.
        TextInputSkin* skin = nullptr;
        // The properties are pasted into the QML object as they are, so several must be separated
        // by semicolons and quotes inside them escaped.
        explicit Form(const QByteArray& props)
        {
            other = h.load("Item { width: 10; height: 10; activeFocusOnTab: true }");
            input = h.load<CustomTextInput>("CustomTextInput { x: 10; y: 40; width: 240; " + props + " }");
            skin = input ? qobject_cast<TextInputSkin*>(ControlsHarness::child(input, "skin")) : nullptr;
        }
        QQuickItem* field() const { return ControlsHarness::child(input, "textField"); }
        // Looked up on each call, not stored, because the label may not exist yet: an input that
        // starts with a value has none, and this returns null.
        QQuickItem* prompt() const { return ControlsHarness::child(input, "promptDisplay"); }
    };

private slots:
    // Qt Test runs this after each test function and after each data row, so a density or a
    // noBorder declaration cannot leak into the next one.
    void cleanup()
    {
        resetDensity();
        StyleSheet::remove(QStringLiteral("noBorder"));
    }

    void states_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("skinName");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("withPrompt");
        QTest::addColumn<QString>("state");
        const struct { const char* style; const char* skin; } skins[] = {
            {"", "TextInputSkin"}, {"noBorder", "NoBorderTextInputSkin"}, {"searchInput", "SearchTextInputSkin"}};
        // Three skins with four states each give twelve rows; the skin name in the row name tells
        // which one failed.
        for (const auto& s : skins) {
            QTest::addRow("%s normal", s.skin) << s.style << s.skin << true << false << "normal";
            QTest::addRow("%s disabled", s.skin) << s.style << s.skin << false << false << "disabled";
            QTest::addRow("%s normalWithPrompt", s.skin) << s.style << s.skin << true << true << "normalWithPrompt";
            QTest::addRow("%s disabledWithPrompt", s.skin) << s.style << s.skin << false << true << "disabledWithPrompt";
        }
    }
    void states()
    {
        QFETCH(QString, styleName);
        QFETCH(QString, skinName);
        QFETCH(bool, enabled);
        QFETCH(bool, withPrompt);
        QFETCH(QString, state);
        Form f("promptText: \"Last name\"; styleName: \"" + styleName.toUtf8() + "\"");
        QVERIFY(f.skin);
        QCOMPARE(skinClass(f.skin), skinName);
        // The prompt text is set in all rows, so it is the value alone that moves the skin out of
        // its prompt states.
        if (!withPrompt)
            f.input->setText(QStringLiteral("Smith"));
        f.input->setEnabled(enabled);
        QCOMPARE(f.skin->skinState(), state);
        // The whole skin, prompt included, at half opacity when disabled.
        QCOMPARE(f.skin->opacity(), enabled ? 1.0 : 0.5);
        if (withPrompt) {
            QQuickItem* prompt = f.prompt();
            QVERIFY(prompt);
            QVERIFY(prompt->isVisible());
            QCOMPARE(prompt->property("text").toString(), QStringLiteral("Last name"));
            QCOMPARE(prompt->property("color").value<QColor>(), QColor(0xBABABA));
            QCOMPARE(f.skin->promptDisplay(), prompt);
            // The field draws nothing while the prompt label shows.
            QCOMPARE(f.field()->opacity(), 0.0);
        } else {
            // Both outcomes are accepted: a label that was never made, or one that was made
            // earlier and is now hidden.
            QVERIFY(!f.prompt() || !f.prompt()->isVisible());
            QCOMPARE(f.field()->opacity(), 1.0);
            QCOMPARE(f.field()->property("text").toString(), QStringLiteral("Smith"));
        }
    }

    // The prompt label is made once, at the first prompt state, and comes back with the next.
    void promptLabelKept()
    {
        {
            // The inner scope destroys this form and its window before the next one is built, so
            // the two never compete for focus.
            Form valued("text: \"Smith\"");
            QVERIFY(!valued.prompt());
        }
        Form f("promptText: \"Confirmation number\"");
        QQuickItem* prompt = f.prompt();
        QVERIFY(prompt && prompt->isVisible());
        // Focus alone ends the prompt state; the input is still empty here, which is why losing
        // the focus brings the prompt back.
        f.input->forceActiveFocus();
        QCOMPARE(f.skin->skinState(), QStringLiteral("normal"));
        QVERIFY(!prompt->isVisible());
        QCOMPARE(f.field()->opacity(), 1.0);
        f.other->forceActiveFocus();
        QCOMPARE(f.skin->skinState(), QStringLiteral("normalWithPrompt"));
        // Comparing the pointers shows that the old label was reused, where a check of visibility
        // would also pass for a new one.
        QCOMPARE(f.prompt(), prompt);
        QVERIFY(prompt->isVisible());
    }

    // The borderless skin passes the padding styles on to the text and the prompt.
    void noBorderPadding()
    {
        Form f("promptText: \"Email\"; styleName: \"noBorder\"");
        auto* skin = qobject_cast<NoBorderTextInputSkin*>(f.skin);
        QVERIFY(skin);
        QTest::qWait(20);
        // With no padding styles declared, the sides follow the input's own padding while the top
        // stays at 0.
        const qreal side = f.input->padding();
        QCOMPARE(f.field()->property("leftPadding").toReal(), side);
        QCOMPARE(f.prompt()->property("leftPadding").toReal(), side);
        QCOMPARE(f.field()->property("topPadding").toReal(), 0.0);

        // Declared while the input already exists, so this checks that a live control picks up the
        // change.
        StyleSheet::declare(QStringLiteral("noBorder"), {{QStringLiteral("paddingLeft"), 20}, {QStringLiteral("paddingTop"), 3},
                                                          {QStringLiteral("paddingRight"), 7}, {QStringLiteral("paddingBottom"), 2}});
        // Only the left padding is polled; the other three are read straight after, so all four
        // have to arrive in the same update.
        QTRY_COMPARE(f.field()->property("leftPadding").toReal(), 20.0);
        for (QQuickItem* part : {f.field(), f.prompt()}) {
            QCOMPARE(part->property("leftPadding").toReal(), 20.0);
            QCOMPARE(part->property("topPadding").toReal(), 3.0);
            QCOMPARE(part->property("rightPadding").toReal(), 7.0);
            QCOMPARE(part->property("bottomPadding").toReal(), 2.0);
        }
        // The order is left, top, right, bottom, unlike the top-first order of CSS.
        QCOMPARE(skin->paddingStyles(), (QList<qreal>{20, 3, 7, 2}));
        // A change of one other style copies nothing; the same padding again copies nothing.
        const int writes = skin->paddingWrites();
        // Only color is named here, and the unchanged write count relies on the earlier paddings
        // staying in force; paddingLeft 20 further down is then a repeat.
        StyleSheet::declare(QStringLiteral("noBorder"), {{QStringLiteral("color"), QStringLiteral("red")}});
        // Nothing is meant to happen, so there is no value to poll for; a late copy gets a fixed
        // time to show up in the counter.
        QTest::qWait(30);
        QCOMPARE(skin->paddingWrites(), writes);
        StyleSheet::declare(QStringLiteral("noBorder"), {{QStringLiteral("paddingLeft"), 20}});
        QTest::qWait(30);
        QCOMPARE(skin->paddingWrites(), writes);
        // A padding that differs is written to both parts.
        StyleSheet::declare(QStringLiteral("noBorder"), {{QStringLiteral("paddingLeft"), 4}});
        QTRY_COMPARE(f.prompt()->property("leftPadding").toReal(), 4.0);
        QCOMPARE(f.field()->property("leftPadding").toReal(), 4.0);
        // Only growth is required, so the test does not depend on how many writes one change
        // takes.
        QVERIFY(skin->paddingWrites() > writes);
    }

    // The search field's text inset by density: DPIUtil's rule, the iPad taking 320's.
    void searchInset_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("iPad");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<QString>("imageFolder");
        // The inset is 13 units scaled by density: 13 * 240 / 160 = 19.5. Below 160 it stops
        // shrinking, so 120 keeps 13. Images come from two folders only, and 240 takes the larger
        // set.
        QTest::newRow("160") << 160 << false << 13.0 << "dpi160/";
        QTest::newRow("240") << 240 << false << 19.5 << "dpi320/";
        QTest::newRow("320") << 320 << false << 26.0 << "dpi320/";
        QTest::newRow("120") << 120 << false << 13.0 << "dpi160/";
        QTest::newRow("iPad") << 160 << true << 26.0 << "dpi320/";
    }
    void searchInset()
    {
        QFETCH(int, dpi);
        QFETCH(bool, iPad);
        QFETCH(qreal, inset);
        QFETCH(QString, imageFolder);
        // Must come before the Form, so that the skin picks its images and sizes at the density
        // under test.
        useDensity(dpi, iPad);
        Form f("promptText: \"Search\"; styleName: \"searchInput\"; height: 40");
        auto* skin = qobject_cast<SearchTextInputSkin*>(f.skin);
        QVERIFY(skin);
        QCOMPARE(SearchTextInputSkin::textInset(), inset);
        for (const QUrl& image : {skin->leftImage(), skin->middleImage(), skin->rightImage(), skin->searchIconImage(), skin->clearIconImage()})
            QVERIFY2(fileOf(image).startsWith(imageFolder), qPrintable(image.toString()));
        QQuickItem* magnifier = ControlsHarness::child(f.input, "searchIcon");
        QQuickItem* clear = ControlsHarness::child(f.input, "clearIcon");
        // 1 is Image.Ready, so the file was found and decoded; a wrong path would give
        // Image.Error, 3.
        QCOMPARE(magnifier->property("status").toInt(), 1);
        // No value: no clear icon, the text runs to 10 units from the right edge.
        QVERIFY(!clear->isVisible());
        // Running the layout directly allows exact checks at once, without waiting for the skin's
        // own pass.
        skin->layoutText();
        const qreal m = std::trunc(magnifier->width());
        QCOMPARE(f.field()->x(), inset + m);
        // 240 is the input's width from Form. The field starts at inset + m, so its right edge is
        // 240 - 10 = 230 whatever the density and the icon's size.
        QCOMPARE(f.field()->width(), 240 - m - 10 - inset);
        QCOMPARE(f.field()->y(), (40 - f.field()->height()) / 2);
        // A value shows the clear icon; the text narrows by its width.
        f.input->setText(QStringLiteral("Orlando"));
        QVERIFY(clear->isVisible());
        QCOMPARE(clear->property("status").toInt(), 1);
        skin->layoutText();
        QCOMPARE(f.field()->width(), 240 - std::trunc(clear->width()) - m - 10 - inset);
        // The field now ends at 230 less the icon's whole width, and the icon must start at or
        // after that point, so text never runs under it.
        QVERIFY(clear->x() >= f.field()->x() + f.field()->width());
        // The layout runs by itself too.
        f.input->setText(QString());
        QTRY_COMPARE(f.field()->width(), 240 - m - 10 - inset);
    }

    // A tap on the clear icon empties the field, as the customer's own edit.
    void clearIcon()
    {
        Form f("promptText: \"Search\"; styleName: \"searchInput\"");
        // Key events go to the window, which hands them to the focused item; without this the
        // typed letters would not reach the input.
        f.input->forceActiveFocus();
        for (QChar c : QStringLiteral("Tam"))
            QTest::keyClick(f.h.window.get(), c.toLatin1());
        QCOMPARE(f.input->text(), QStringLiteral("Tam"));
        // Created after the typing, so the count covers the tap alone and must be exactly one.
        QSignalSpy change(f.input, &CustomTextInput::change);
        QQuickItem* clear = ControlsHarness::child(f.input, "clearIcon");
        // The click is aimed at the icon's centre, so the icon has to be showing and in place
        // first.
        QTRY_VERIFY(clear->isVisible());
        QTest::mouseClick(f.h.window.get(), Qt::LeftButton, {}, centre(clear));
        QTRY_COMPARE(f.input->text(), QString());
        QCOMPARE(change.count(), 1);
        QVERIFY(!clear->isVisible());
    }

    // The search box uses the search field skin for its input.
    void searchBoxTakesTheSearchSkin()
    {
        ControlsHarness h;
        QQuickItem* box = h.load("SearchInput { }");
        QQuickItem* input = ControlsHarness::child(box, "searchInput");
        QCOMPARE(skinClass(ControlsHarness::child(input, "skin")), QStringLiteral("SearchTextInputSkin"));
        // An input whose holder draws the frame takes the borderless skin.
        QQuickItem* plain = h.load("CustomTextInput { bordered: false }");
        QCOMPARE(skinClass(ControlsHarness::child(plain, "skin")), QStringLiteral("NoBorderTextInputSkin"));
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestInputSkins)
#include "tst_inputskins.moc"
