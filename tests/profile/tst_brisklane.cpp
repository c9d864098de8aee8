// The two express check-in forms through their real layouts.

#include "../searchform/FormTestSupport.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/DateSelector.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/Brisklane.h"

#include <QtTest>

using namespace FormTest;

// Drives the two check-in forms inside a ScreenHarness, finding items by object name, tapping them
// and comparing navigator depth, form state and field text. Each test builds its own environment
// and harness, so it starts with a fresh navigator. The error reporter outlives them: it is
// emptied before a test and must be empty after it, so an error reported during a tap fails a test
// whose own checks passed. Two tests push a probe page first, so that going back from the first
// form leaves a depth of 1.
class TestBrisklane : public QObject {
    Q_OBJECT

    static bool shown(const ScreenHarness& h, const QString& name) { return !h.findAll(name).isEmpty(); }

private slots:
    void init() { UncaughtErrorReporter::instance()->clear(); }
    void cleanup() { QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty()); }

    // The date: the selector shows on a tap, cancel changes nothing, done writes the date.
    void dateOfTheForm()
    {
        // Declared before the harness, and so destroyed after it.
        Environment env;
        ScreenHarness h;
        h.push("file://" QUORVEL_FORM_TEST_DIR "/qml/ScreenProbe.qml");
        auto* form = h.push<Brisklane>();
        QVERIFY(form);
        QCOMPARE(form->currentState(), QStringLiteral("default"));
        QVERIFY(!shown(h, "dateSelectorGroup"));
        QVERIFY(h.find<CustomTextInput>("brd")->showingPrompt());
        h.saveScreenshot("brisklane-160");

        QVERIFY(h.tap("brd"));
        QCOMPARE(form->currentState(), QStringLiteral("selectdate"));
        QVERIFY(shown(h, "dateSelectorGroup"));
        // The group comes directly after the header group.
        auto* header = h.find<QQuickItem>("buttonGroup");
        QCOMPARE(h.find<QQuickItem>("dateSelectorGroup")->y(), header->y() + header->height());
        h.saveScreenshot("brisklane-selectdate-160");
        DateSelector* selector = form->dateSelector();
        // The control already holds 30 November 1984 when cancel runs, so the checks below prove
        // that the form takes its date only from the done path.
        selector->dateControl()->setSelectedDate(QDateTime(QDate(1984, 11, 30), QTime(0, 0)));
        selector->cancelHandler();
        h.settle();
        QCOMPARE(form->currentState(), QStringLiteral("default"));
        QVERIFY(!form->selectedDate().isValid());
        QCOMPARE(textOf(h, "brd"), QString());

        // The second round shows that a new choice replaces an earlier one. It also covers padding
        // and order: 3 February 2001 must read 02/03/2001.
        for (const QDate& day : {QDate(1984, 11, 30), QDate(2001, 2, 3)}) {
            QVERIFY(h.tap("brd"));
            selector->dateControl()->setSelectedDate(QDateTime(day, QTime(0, 0)));
            selector->doneHandler();
            h.settle();
            QCOMPARE(form->currentState(), QStringLiteral("default"));
            QCOMPARE(form->selectedDate().date(), day);
            QCOMPARE(textOf(h, "brd"), day.toString("MM/dd/yyyy"));
            QCOMPARE(h.find<CustomTextInput>("brd")->textColor(), QColor(Qt::black));
        }
        QVERIFY(!shown(h, "dateSelectorGroup"));

        QVERIFY(h.tap("backButton"));
        QCOMPARE(h.navigator()->length(), 1);
    }

    // The first form's button opens the second with an empty data object; nothing typed goes
    // with it, and the second form's button does nothing.
    void addressForm()
    {
        Environment env;
        ScreenHarness h;
        auto* probe = h.push("file://" QUORVEL_FORM_TEST_DIR "/qml/ScreenProbe.qml");
        QVERIFY(probe);
        h.push<Brisklane>();
        h.find<CustomTextInput>("firstname")->userEdit("Ana");
        QVERIFY(h.tap("nextButton"));
        // Probe, first form and second form make three, so index 2 below is the data handed to the
        // second form.
        QCOMPARE(h.navigator()->length(), 3);
        auto* second = h.active<BrisklaneAddressDetails>();
        QVERIFY(second);
        QVERIFY(h.navigator()->dataAt(2));
        QVERIFY(h.navigator()->dataAt(2)->isEmpty());
        QCOMPARE(second->title(), QStringLiteral("Brisklane"));
        for (const QString& name : QStringList{"address1", "address2", "city", "state", "zip", "country"})
            QVERIFY2(h.find<CustomTextInput>(name), qPrintable(name));
        h.find<CustomTextInput>("city")->userEdit("Denver");
        h.saveScreenshot("brisklane-address-160");
        QVERIFY(h.tap("submitButton"));
        h.settle();
        // Compares pointers: the same screen object must still be active, not a new one of the
        // same class.
        QVERIFY(h.active<BrisklaneAddressDetails>() == second);
        QCOMPARE(h.navigator()->length(), 3);
        QCOMPARE(textOf(h, "city"), QStringLiteral("Denver"));
        second->goBack();
        h.settle();
        QVERIFY(h.active<Brisklane>());
        QVERIFY(h.tap("backButton"));
        QCOMPARE(h.navigator()->length(), 1);
    }

    // No probe page is pushed here, so the form is the first screen. next() is called while the
    // date selector is still open, which shows that the second form can be reached from that state
    // too.
    void density320()
    {
        Environment env;
        ScreenHarness::Options o;
        o.dpi = 320;
        o.size = QSize(640, 960);
        ScreenHarness h(o);
        auto* form = h.push<Brisklane>();
        QVERIFY(form->titleBackground().contains("/dpi320/title_bg.png"));
        h.saveScreenshot("brisklane-320");
        form->selectDate();
        h.settle();
        h.saveScreenshot("brisklane-selectdate-320");
        form->next();
        h.settle();
        h.saveScreenshot("brisklane-address-320");
        QVERIFY(h.active<BrisklaneAddressDetails>());
    }
};

QTEST_MAIN(TestBrisklane)
#include "tst_brisklane.moc"
