// The check box and its white skin, through their real layouts: the eight states and what
// each shows, ticking by the customer and by code, the check mark's colour, screenshots.

#include "../controls/ControlsHarness.h"
#include "components/CustomCheckBox.h"
#include "components/WhiteCheckBoxSkin.h"
#include "platform/foundation/DPIUtil.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A pointer or enabled condition put on a box, apart from whether it is ticked: four modes with
// two tick values give the eight states. The values pass through the data table as int and are
// cast back in states().
enum class Mode { Up, Over, Down, Disabled };

// The tolerance covers an alpha rounded to one of 256 steps. For example 0.33 becomes 84/255, or
// about 0.3294, which is 0.0006 off, and the largest rounding error is 1/510, just under 0.002.
bool near(qreal a, qreal b) { return qAbs(a - b) < 0.002; }

} // namespace

// Loads boxes from QML text into a harness window, drives them with window events and compares
// three views of the result: the control's state, the skin's state and paint, and the visible
// layers. The harness is replaced for every test and data row, so an item must not be kept past
// its own test. The density is a static value shared by all of them, which is why init() and
// cleanup() both set it.
class TestCheckBox : public QObject {
    Q_OBJECT

    std::unique_ptr<ControlsHarness> h;

    // Builds the QML source of one box, at 20, 20 unless the caller places it. QML refuses a
    // property assigned twice, so the default place is left out when the text starts with "x:"; a
    // caller that gives a position must therefore put x first.
    CustomCheckBox* make(const QByteArray& properties = {})
    {
        const QByteArray place = properties.startsWith("x:") ? QByteArray() : QByteArray("x: 20; y: 20; ");
        return h->load<CustomCheckBox>("CustomCheckBox { " + place + properties + " }");
    }
    // Gives null when the skin is absent or is of another class, so states() checks it before use.
    static WhiteCheckBoxSkin* skinOf(CustomCheckBox* box)
    {
        return qobject_cast<WhiteCheckBoxSkin*>(ControlsHarness::child(box, "skin"));
    }
    // Visibility here is the effective one of Qt Quick: a part inside a hidden parent counts as
    // hidden too. A part that is not found also gives false.
    static bool shown(CustomCheckBox* box, const char* part)
    {
        QQuickItem* item = ControlsHarness::child(box, QString::fromLatin1(part));
        return item && item->isVisible();
    }
    // Scene coordinates are what the mouse functions of QTest expect for a window. A box of 20 by
    // 20 at 20, 20 gives 30, 30.
    QPoint centreOf(QQuickItem* item) const { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    // Brings a box from its resting state into the mode. It expects the pointer to be up and the
    // box enabled; it does not undo an earlier mode.
    void enter(CustomCheckBox* box, Mode mode)
    {
        switch (mode) {
        case Mode::Up:
            break;
        case Mode::Over:
            // The pointer first goes to a corner outside the box, so that the second move really
            // enters it, wherever the pointer was before.
            QTest::mouseMove(h->window.get(), QPoint(2, 2));
            QTest::mouseMove(h->window.get(), centreOf(box));
            break;
        case Mode::Down:
            // The button stays down, since the state lasts only while it is held. The caller has
            // to send the release.
            QTest::mousePress(h->window.get(), Qt::LeftButton, {}, centreOf(box));
            break;
        case Mode::Disabled:
            box->setEnabled(false);
            break;
        }
    }

private slots:
    void init()
    {
        // The density is set before the window is built, so that the layout starts from it. At 160
        // one layout unit is one pixel.
        DPIUtil::dpi = 160;
        h = std::make_unique<ControlsHarness>(360, 200);
    }
    void cleanup()
    {
        // The window goes first, so that no live layout sees the density change back. The reset
        // matters after the 320 row of screenshots(), which leaves the shared value changed.
        h.reset();
        DPIUtil::dpi = 160;
    }

    // The groups are compared as a list, so their order counts: "selectedStates" comes before the
    // group of the mode. The plain "up" state belongs to no group.
    void states_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("up") << false << int(Mode::Up) << "up" << QStringList{};
        QTest::newRow("over") << false << int(Mode::Over) << "over" << QStringList{"overStates"};
        QTest::newRow("down") << false << int(Mode::Down) << "down" << QStringList{"downStates"};
        QTest::newRow("disabled") << false << int(Mode::Disabled) << "disabled" << QStringList{"disabledStates"};
        QTest::newRow("upAndSelected") << true << int(Mode::Up) << "upAndSelected" << QStringList{"selectedStates"};
        QTest::newRow("overAndSelected") << true << int(Mode::Over) << "overAndSelected"
                                         << QStringList{"selectedStates", "overStates"};
        QTest::newRow("downAndSelected") << true << int(Mode::Down) << "downAndSelected"
                                         << QStringList{"selectedStates", "downStates"};
        QTest::newRow("disabledAndSelected") << true << int(Mode::Disabled) << "disabledAndSelected"
                                             << QStringList{"selectedStates", "disabledStates"};
    }
    void states()
    {
        QFETCH(bool, selected);
        QFETCH(int, mode);
        QFETCH(QString, state);
        QFETCH(QStringList, groups);
        CustomCheckBox* box = make(selected ? "selected: true" : "");
        QVERIFY(box);
        WhiteCheckBoxSkin* skin = skinOf(box);
        QVERIFY(skin);
        // Checked before the mode is entered, so that the state found afterwards is known to come
        // from the mode and not from loading.
        QCOMPARE(skin->currentState(), selected ? QStringLiteral("upAndSelected") : QStringLiteral("up"));
        enter(box, Mode(mode));
        QCOMPARE(box->checkState(), state);
        QCOMPARE(skin->currentState(), state);
        QCOMPARE(skin->stateGroups(), groups);

        // The checks below compare a condition with one of these flags, so they work both ways: a
        // paint must be there in its own state and must be absent in the other rows.
        const bool down = Mode(mode) == Mode::Down;
        const bool over = Mode(mode) == Mode::Over;
        // Layers present in the state.
        QVERIFY(shown(box, "outerLayer") && shown(box, "face") && shown(box, "faceHighlight") && shown(box, "border"));
        // The pressed look swaps two layers: the inner highlight goes and the shade strips come.
        QCOMPARE(shown(box, "innerHighlight"), !down);
        QCOMPARE(shown(box, "shadeStrips"), down);
        QCOMPARE(shown(box, "check"), selected);
        QVERIFY(shown(box, "labelDisplay") == false); // no label given

        // Paint changes of the state.
        QCOMPARE(skin->faceTop().rgb() == QColor(Qt::white).rgb() && skin->faceBottom().rgb() == QColor(Qt::white).rgb(),
                 over || down);
        QCOMPARE(near(skin->innerHighlightTop().alphaF(), 0.33) && near(skin->innerHighlightBottom().alphaF(), 0.0396), over);
        QCOMPARE(near(skin->outerTop().alphaF(), 0) && near(skin->outerBottom().alphaF(), 0.57), down);
        QCOMPARE(near(skin->faceHighlight().alphaF(), 0), down);
        QCOMPARE(near(skin->borderTop().alphaF(), 0.6375) && near(skin->borderBottom().alphaF(), 0.85), down);
        if (down) {
            // rgb() leaves the alpha out, which is needed here because the top colour is fully
            // transparent when pressed and only its white part is compared.
            QCOMPARE(skin->outerTop().rgb(), QColor(Qt::white).rgb());
            QCOMPARE(skin->outerBottom().rgb(), QColor(Qt::white).rgb());
        }
        QCOMPARE(skin->opacity(), Mode(mode) == Mode::Disabled ? 0.5 : 1.0);
        if (down)
            QTest::mouseRelease(h->window.get(), Qt::LeftButton, {}, QPoint(350, 190));
    }

    // Releasing a pressed box restores every layer's own paint.
    void releaseRestoresPaint()
    {
        CustomCheckBox* box = make();
        WhiteCheckBoxSkin* skin = skinOf(box);
        // Both lists must name the same colours in the same order, as they are compared entry by
        // entry.
        const QList<QColor> before{skin->outerTop(), skin->outerBottom(), skin->faceTop(), skin->faceBottom(),
                                   skin->faceHighlight(), skin->innerHighlightTop(), skin->borderTop(),
                                   skin->borderBottom()};
        enter(box, Mode::Down);
        QVERIFY(shown(box, "shadeStrips"));
        // Released outside: no tick, back to "up".
        QTest::mouseMove(h->window.get(), QPoint(350, 190));
        QTest::mouseRelease(h->window.get(), Qt::LeftButton, {}, QPoint(350, 190));
        QTest::mouseMove(h->window.get(), QPoint(340, 180));
        QCOMPARE(skin->currentState(), QStringLiteral("up"));
        QVERIFY(!box->isSelected());
        const QList<QColor> after{skin->outerTop(), skin->outerBottom(), skin->faceTop(), skin->faceBottom(),
                                  skin->faceHighlight(), skin->innerHighlightTop(), skin->borderTop(),
                                  skin->borderBottom()};
        QCOMPARE(after, before);
        QVERIFY(shown(box, "innerHighlight"));
        QVERIFY(!shown(box, "shadeStrips"));
    }

    // The change count runs on through the whole test: 1 and 2 after the clicks, still 2 after the
    // calls from code, 3 after the key and still 3 after the click on the disabled box.
    void clickTicksAndUnticks()
    {
        CustomCheckBox* box = make();
        QSignalSpy change(box, &CustomCheckBox::change);
        QTest::mouseClick(h->window.get(), Qt::LeftButton, {}, centreOf(box));
        QVERIFY(box->isSelected());
        QCOMPARE(change.count(), 1);
        QTest::mouseClick(h->window.get(), Qt::LeftButton, {}, centreOf(box));
        QVERIFY(!box->isSelected());
        QCOMPARE(change.count(), 2);

        // From code: the tick changes, no change event.
        QSignalSpy selected(box, &CustomCheckBox::selectedChanged);
        box->setSelected(true);
        // The same value a second time must not signal again, so two calls give a count of one.
        box->setSelected(true);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(change.count(), 2);

        // Keyboard, with the focus.
        box->forceActiveFocus();
        // The calls above left the box ticked, so the key has to untick it.
        QTest::keyClick(h->window.get(), Qt::Key_Space);
        QVERIFY(!box->isSelected());
        QCOMPARE(change.count(), 3);

        // A disabled box cannot be ticked.
        box->setEnabled(false);
        QTest::mouseClick(h->window.get(), Qt::LeftButton, {}, centreOf(box));
        QVERIFY(!box->isSelected());
        QCOMPARE(change.count(), 3);
    }

    // The symbol colour recolours the check mark only.
    void symbolColour()
    {
        CustomCheckBox* box = make("selected: true; label: \"Child Safety Seat\"");
        WhiteCheckBoxSkin* skin = skinOf(box);
        QQuickItem* check = ControlsHarness::child(box, "check");
        QQuickItem* label = ControlsHarness::child(box, "labelDisplay");
        QVERIFY(check && label && label->isVisible());
        // Taken before the symbol colour is set, to show afterwards that neither the label nor the
        // face followed it.
        const QColor labelColour = label->property("color").value<QColor>();
        const QColor face = skin->faceTop();
        box->setSymbolColor(QColor("#C8102E"));
        QCOMPARE(check->property("fill").value<QColor>(), QColor("#C8102E"));
        QCOMPARE(label->property("color").value<QColor>(), labelColour);
        QCOMPARE(skin->faceTop(), face);

        // Drawn: the box's centre carries the mark's colour.
        const QImage image = h->screenshot(QStringLiteral("checkbox_symbol_colour"));
        QQuickItem* boxItem = ControlsHarness::child(box, "box");
        // A point slightly left of and below the middle, where the mark is drawn: in a box item of
        // 20 by 20 it is 8.4, 12.4 from the corner. It indexes the screenshot directly, so image
        // pixels and scene units have to agree.
        const QPoint c = boxItem->mapToScene(QPointF(boxItem->width() * 0.42, boxItem->height() * 0.62)).toPoint();
        const QColor drawn = image.pixelColor(c);
        // The colour set has red 200 and green 16. The limits leave room for blended edges, while
        // a white face, with green 255, still fails.
        QVERIFY2(drawn.red() > 150 && drawn.green() < 90, qPrintable(drawn.name()));
    }

    // The label widens the box, and the box grows with the density.
    void measuredSize()
    {
        CustomCheckBox* plain = make();
        QCOMPARE(plain->implicitWidth(), 20.0);
        QCOMPARE(plain->implicitHeight(), 20.0);
        CustomCheckBox* labelled = make("label: \"Booster Seat\"");
        QVERIFY(labelled->implicitWidth() > 20 + 6 + 40);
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
        // init() has already built a window at 160, so the density is changed first and the window
        // is then built anew in a matching size.
        DPIUtil::dpi = dpi;
        h = std::make_unique<ControlsHarness>(dpi == 320 ? 720 : 360, dpi == 320 ? 520 : 260);
        const qreal unit = dpi / 160.0;
        const char* names[] = {"Up", "Over", "Down", "Disabled"};
        QList<CustomCheckBox*> boxes;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 4; ++i) {
                // Each value of row is drawn as a column and i runs down it. At 320 the unit is 2,
                // so "Down ticked" (row 1, i 2) lands at x 20 + 340 = 360 and y 20 + 200 = 220.
                // The text starts with "x:", as make() requires.
                const QByteArray props = QStringLiteral("x: %1; y: %2; label: \"%3%4\"; %5")
                                             .arg(10 * unit + row * 170 * unit)
                                             .arg(10 * unit + i * 50 * unit)
                                             .arg(QLatin1String(names[i]), row ? QStringLiteral(" ticked") : QString(),
                                                  row ? QStringLiteral("selected: true") : QString())
                                             .toUtf8();
                // The order of appending gives the index row * 4 + i, on which the numbers 3, 5, 6
                // and 7 below depend.
                boxes.append(make(props));
            }
        for (int row = 0; row < 2; ++row) {
            boxes[row * 4 + 3]->setEnabled(false);
        }
        // Over and down can be shown one at a time only; the pressed ticked box is drawn.
        enter(boxes[5], Mode::Over);
        // Box 5 is "Over ticked". Its state is read before the press on box 6, "Down ticked",
        // takes the pointer away.
        QCOMPARE(boxes[5]->checkState(), QStringLiteral("overAndSelected"));
        QTest::mousePress(h->window.get(), Qt::LeftButton, {}, centreOf(boxes[6]));
        QCOMPARE(boxes[6]->checkState(), QStringLiteral("downAndSelected"));
        const QImage image = h->screenshot(QStringLiteral("checkbox_states_%1").arg(dpi));
        QVERIFY(!image.isNull());
        // Box 0 was left alone, so it shows the plain size: 20 at 160 and 40 at 320.
        QCOMPARE(skinOf(boxes[0])->boxSize(), 20.0 * unit);
        QTest::mouseRelease(h->window.get(), Qt::LeftButton, {}, QPoint(1, 1));
    }
};

QTEST_MAIN(TestCheckBox)
#include "tst_checkbox.moc"
