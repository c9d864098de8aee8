/*
 * Drives a CustomTextInput or a SearchInput in a ControlsHarness window and compares what its
 * inner "textField" shows, in text and colour, with what text() reports and which change signals
 * come out. Most cases start from a Form, which loads one input and a second item to take the
 * focus away. Key events stand for the user, setText() and setPromptText() for writes by code, and
 * the two follow different rules. Slots with a _data partner run once for each row of that table.
 * The soft keyboard's resize flag is static, so init() switches it on before each test.
 */
#include "ControlsHarness.h"
#include "core/app/SoftKeyboard.h"
#include "core/components/CustomTextInput.h"
#include "core/components/SearchInput.h"

#include <QtTest>

// The text input's prompt and restriction rules and the search box's focus rule, driven
// through their QML layouts: focus by the window's focus handling, typing by key events.
class TestTextInput : public QObject {
    Q_OBJECT

    static QColor grey() { return QColor::fromRgb(0xBABABA); }
    // Expected for a value, and also for an empty field that has the focus. Grey belongs to a
    // prompt that the input has put there itself.
    static QColor black() { return QColor::fromRgb(0x000000); }

    // Types as on a keyboard, one key at a time.
    static void type(QWindow* window, const QString& text)
    {
        // toLatin1() gives 0 for a character outside Latin-1, so the texts have to stay within
        // that set. The keys go to the window, which hands them to the item with the active focus:
        // focus the input first.
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    // The input's text field, as the customer sees it.
    static QString shown(ControlsHarness& h, QQuickItem* input) { return h.child(input, "textField")->property("text").toString(); }
    static QColor colour(ControlsHarness& h, QQuickItem* input) { return h.child(input, "textField")->property("color").value<QColor>(); }

    struct Form {
        ControlsHarness h;
        CustomTextInput* input = nullptr;
        QQuickItem* other = nullptr; // something else to give the focus to
        // props is QML source pasted into the object's braces, so several settings are parted by
        // semicolons. An empty string leaves promptText unset, which is a different case from
        // setting it to "".
        explicit Form(const QByteArray& props = "promptText: \"Last name\"")
        {
            other = h.load("Item { width: 10; height: 10; activeFocusOnTab: true }");
            input = h.load<CustomTextInput>("CustomTextInput { x: 10; y: 40; width: 200; " + props + " }");
        }
        void focusIn() { input->forceActiveFocus(); }
        // The input loses the focus only because another item takes it; this is the step that
        // brings the prompt back into an empty field.
        void focusOut() { other->forceActiveFocus(); }
    };

private slots:
    void init() { SoftKeyboard::setResizeEnabled(true); }

    void promptShowsGreyAndReadsEmpty()
    {
        Form f;
        QVERIFY(f.input);
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Last name"));
        QCOMPARE(colour(f.h, f.input), grey());
        // The prompt is for display only: the field shows "Last name" while text() is empty.
        QCOMPARE(f.input->text(), QString());
        f.focusIn();
        QCOMPARE(shown(f.h, f.input), QString());
        QCOMPARE(colour(f.h, f.input), black());
        f.focusOut();
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Last name"));
        QCOMPARE(colour(f.h, f.input), grey());
        QCOMPARE(f.input->text(), QString());
    }

    void typedValueStays()
    {
        Form f;
        // Made before the focus goes in, so a change sent for the removal of the prompt would be
        // counted too.
        QSignalSpy changes(f.input, &CustomTextInput::change);
        f.input->forceActiveFocus();
        type(f.h.window.get(), "Smith");
        QCOMPARE(f.input->text(), QStringLiteral("Smith"));
        // One change for each key: five letters, five signals, and none for the focus.
        QCOMPARE(changes.count(), 5);
        f.focusOut();
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Smith"));
        QCOMPARE(colour(f.h, f.input), black());
        f.focusIn();
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Smith"));
    }

    // A value equal to the prompt counts as no value. text() reads empty although the field shows
    // the typed words, and after leaving and coming back they are cleared like the prompt itself.
    void typingThePromptReadsEmpty()
    {
        Form f;
        f.focusIn();
        type(f.h.window.get(), "Last name");
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Last name"));
        QCOMPARE(f.input->text(), QString());
        f.focusOut();
        f.focusIn();
        QCOMPARE(shown(f.h, f.input), QString());
    }

    // shownAfter and textAfter are read straight after setText(), shownAfterLeaving after one
    // focus-in and focus-out. The prompt's own text is shown but reads empty; an empty text leaves
    // the field blank until the focus has left it.
    void codeWrites_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("shownAfterLeaving");
        QTest::newRow("a value") << "Jones" << "Jones" << "Jones" << "Jones";
        QTest::newRow("the prompt's text") << "Last name" << "Last name" << "" << "Last name";
        QTest::newRow("empty text") << "" << "" << "" << "Last name";
    }
    void codeWrites()
    {
        QFETCH(QString, written);
        QFETCH(QString, shownAfter);
        QFETCH(QString, textAfter);
        QFETCH(QString, shownAfterLeaving);
        Form f;
        QSignalSpy changes(f.input, &CustomTextInput::change);
        f.input->setText(written);
        QCOMPARE(shown(f.h, f.input), shownAfter);
        // Black in all three rows, even for the prompt's text: written by code, it turns grey only
        // at the next focus-out.
        QCOMPARE(colour(f.h, f.input), black());
        QCOMPARE(f.input->text(), textAfter);
        // setText() is silent; change reports edits by the user.
        QCOMPARE(changes.count(), 0);
        // Leaving the field: an empty field gets the prompt back at the next focus-out.
        f.focusIn();
        f.focusOut();
        QCOMPARE(shown(f.h, f.input), shownAfterLeaving);
        QCOMPARE(colour(f.h, f.input), shownAfterLeaving == u"Jones" ? black() : grey());
    }

    void emptyPromptIsNeverShown()
    {
        Form f("promptText: \"\"");
        QCOMPARE(shown(f.h, f.input), QString());
        f.focusIn();
        f.focusOut();
        QCOMPARE(shown(f.h, f.input), QString());
        // The colour needs its own check: with no text drawn, a switch to grey would not show in
        // the string.
        QCOMPARE(colour(f.h, f.input), black());
        // Here promptText is not set at all, and the field has to behave as with an empty one.
        Form none("");
        none.focusIn();
        none.focusOut();
        QCOMPARE(shown(none.h, none.input), QString());
    }

    // A new prompt replaces the displayed text at once only while the old prompt is showing. A
    // value in the field stays, and the new prompt waits.
    void changingThePrompt()
    {
        Form f;
        f.input->setPromptText(QStringLiteral("Surname"));
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Surname"));
        QCOMPARE(colour(f.h, f.input), grey());
        QCOMPARE(f.input->text(), QString());

        f.input->setText(QStringLiteral("Jones"));
        f.input->setPromptText(QStringLiteral("Family name"));
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Jones"));
        QCOMPARE(f.input->text(), QStringLiteral("Jones"));
        // The new prompt shows at the next focus-out that finds the field empty.
        f.focusIn();
        // Select all and one Backspace empty the field through the keyboard, as a user would, and
        // not through setText().
        QTest::keyClick(f.h.window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.h.window.get(), Qt::Key_Backspace);
        QCOMPARE(f.input->text(), QString());
        f.focusOut();
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Family name"));
        QCOMPARE(colour(f.h, f.input), grey());
    }

    // The prompt has to be back before focusOut is sent, so that a handler finds the input in its
    // final state: the prompt in displayText(), nothing in text().
    void screenFocusOutSeesThePrompt()
    {
        Form f;
        QString seenShown = QStringLiteral("<none>"), seenText = QStringLiteral("<none>");
        QObject::connect(f.input, &CustomTextInput::focusOut, [&] {
            seenShown = f.input->displayText();
            seenText = f.input->text();
        });
        f.focusIn();
        f.focusOut();
        QCOMPARE(seenShown, QStringLiteral("Last name"));
        QCOMPARE(seenText, QString());
    }

    void tapGivesTheFocus()
    {
        Form f;
        QQuickItem* field = f.h.child(f.input, "textField");
        // The point lies 20 pixels into the field at half its height, mapped to the scene because
        // the click is sent to the window.
        QTest::mouseClick(f.h.window.get(), Qt::LeftButton, {}, field->mapToScene(QPointF(20, field->height() / 2)).toPoint());
        QTRY_VERIFY(f.input->hasActiveFocus());
        QCOMPARE(shown(f.h, f.input), QString());
    }

    // restrict lists the characters and ranges that typing may enter, and a leading ^ turns it
    // into a list of refused ones. An empty restrict or a maxChars of 0 sets no limit.
    void restriction_data()
    {
        QTest::addColumn<QString>("restrict");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "0-9" << 0 << "a1b2-3" << "123";
        QTest::newRow("letters and blank") << "A-Za-z " << 0 << "Mc Kay 2" << "Mc Kay ";
        QTest::newRow("excluded") << "^0-9" << 0 << "R2D2 x" << "RD x";
        // The C++ literal holds one backslash, which makes the minus a plain character instead of
        // a range sign. "555-12a" therefore keeps its minus and loses only the letter.
        QTest::newRow("escaped minus") << "0-9\\-" << 0 << "555-12a" << "555-12";
        QTest::newRow("max chars") << "" << 4 << "ABCDEFG" << "ABCD";
        // Refused keys do not use up the limit: a, b and c are dropped, 1, 2 and 3 fill the three
        // places, and 4 is one too many.
        QTest::newRow("both") << "0-9" << 3 << "1a2b3c4" << "123";
    }
    void restriction()
    {
        QFETCH(QString, restrict);
        QFETCH(int, maxChars);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Form f;
        f.input->setRestrict(restrict);
        f.input->setMaxChars(maxChars);
        f.focusIn();
        type(f.h.window.get(), typed);
        QCOMPARE(f.input->text(), kept);
        QCOMPARE(shown(f.h, f.input), kept);
    }

    // Both limits act on typing alone. The prompt has 12 characters and no digit, the written text
    // 13 with letters and blanks, and neither is filtered by "0-9" or cut to 5.
    void restrictionLeavesCodeAndPromptAlone()
    {
        Form f("promptText: \"Phone number\"; restrict: \"0-9\"; maxChars: 5");
        QCOMPARE(shown(f.h, f.input), QStringLiteral("Phone number"));
        f.input->setText(QStringLiteral("call 555 0100"));
        QCOMPARE(f.input->text(), QStringLiteral("call 555 0100"));
    }

    void searchBoxTextAndChange()
    {
        ControlsHarness h;
        auto* box = h.load<SearchInput>("SearchInput { }");
        QVERIFY(box && box->searchInput());
        QCOMPARE(box->prompt(), QStringLiteral("Search"));
        QCOMPARE(shown(h, box->searchInput()), QStringLiteral("Search"));
        QCOMPARE(box->text(), QString());
        // No width was given in the QML: the box takes that of the window by itself.
        QCOMPARE(box->width(), h.window->width());

        // The box's change follows the inner input's own, for every edit by the user.
        QStringList order;
        // Both handlers write to one list, so the check covers the order of the two signals as
        // well as the text that each one finds.
        QObject::connect(box->searchInput(), &CustomTextInput::change, [&] { order << "input:" + box->searchInput()->text(); });
        QObject::connect(box, &SearchInput::change, [&] { order << "box:" + box->text(); });
        box->searchInput()->forceActiveFocus();
        type(h.window.get(), "Bo");
        QCOMPARE(order, (QStringList{"input:B", "box:B", "input:Bo", "box:Bo"}));
        QCOMPARE(box->text(), QStringLiteral("Bo"));
        box->searchInput()->setText(QString());
        // A write by code is silent for the box too: the list keeps its four entries.
        QCOMPARE(order.size(), 4);

        box->setPrompt(QStringLiteral("Find a location"));
        QCOMPARE(box->searchInput()->promptText(), QStringLiteral("Find a location"));
    }

    // text() has to cope with a missing inner input and answer with an empty string.
    void searchBoxWithoutInput()
    {
        ControlsHarness h;
        auto* box = h.load<SearchInput>("Q.SearchInput { }");
        QVERIFY(box);
        QVERIFY(!box->searchInput());
        QCOMPARE(box->text(), QString());
    }

    void searchBoxSoftKeyboardRule()
    {
        ControlsHarness h;
        QQuickItem* other = h.load("Item { width: 10; height: 10 }");
        auto* box = h.load<SearchInput>("SearchInput { y: 50 }");
        QSignalSpy switched(SoftKeyboard::instance(), &SoftKeyboard::resizeEnabledChanged);
        QVERIFY(SoftKeyboard::resizeEnabled());
        // A tap into the field, as the customer starts a search.
        QQuickItem* field = h.child(box->searchInput(), "textField");
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, field->mapToScene(QPointF(10, field->height() / 2)).toPoint());
        QTRY_VERIFY(box->searchInput()->hasActiveFocus());
        QVERIFY(!SoftKeyboard::resizeEnabled());
        other->forceActiveFocus();
        QVERIFY(SoftKeyboard::resizeEnabled());
        // Two switches in all: off when the field got the focus, on when it lost it.
        QCOMPARE(switched.count(), 2);

        // Leaving always switches it on, even when someone else had switched it off before.
        SoftKeyboard::setResizeEnabled(false);
        // Focus given to the box goes on to its inner input. The flag is off already, so only the
        // leaving can change it here.
        box->forceActiveFocus();
        QVERIFY(box->searchInput()->hasActiveFocus());
        QVERIFY(!SoftKeyboard::resizeEnabled());
        other->forceActiveFocus();
        QVERIFY(SoftKeyboard::resizeEnabled());
    }

    void looks()
    {
        ControlsHarness h;
        h.load("Column { width: 320; spacing: 8; SearchInput { objectName: \"box\" }\n"
               "CustomTextInput { x: 10; width: 200; promptText: \"Confirmation number\" }\n"
               "CustomTextInput { x: 10; width: 200; text: \"Smith\" }\n"
               "CustomTextInput { x: 10; width: 200; text: \"Disabled\"; enabled: false } }");
        const QImage shot = h.screenshot(QStringLiteral("textinputs-160"));
        // The prompt is drawn in its grey somewhere in the second field.
        bool sawGrey = false;
        // Scans rows 52 to 79 over the input's width, x 10 to 209, and stops at the first hit. Red
        // may differ from 0xBA (186) by up to 11, so 175 to 197 passes.
        for (int y = 52; y < 80 && !sawGrey; ++y)
            for (int x = 10; x < 210 && !sawGrey; ++x)
                sawGrey = qAbs(QColor(shot.pixel(x, y)).red() - 0xBA) < 12 && QColor(shot.pixel(x, y)).red() < 0xE0;
        QVERIFY(sawGrey);
    }
};

QTEST_MAIN(TestTextInput)
#include "tst_textinput.moc"
