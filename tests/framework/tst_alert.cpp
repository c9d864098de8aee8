/*
 * Opens the alert pop-ups over a SampleView screen in a test window and checks what the close
 * listeners, the window's pop-up list and the drawn items show. Most tests take the same path:
 * push a screen, create or show an alert, let the harness settle, then tap a button or measure an
 * item. Closing an alert discards it, so tests that look past the close hold it in a QPointer. The
 * error tests start instead from UncaughtErrorReporter, whose listener opens an alert over the
 * item it was attached to.
 */
#include "SampleViews.h"
#include "ScreenHarness.h"
#include "TestSupport.h"

#include "components/CustomAlertPopUp.h"
#include "components/CustomAlertPopUpForPrivacyPolicy.h"
#include "components/CustomAlertPopUpMobileWebRedirect.h"
#include "config/AppConfig.h"
#include "core/app/PopUpManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

namespace {

// Points straight into the source tree, so the QML is read from disk: "SampleView" becomes a file
// URL ending in /qml/SampleView.qml.
QString layout(const QString& name)
{
    return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/qml/") + name + QStringLiteral(".qml")).toString();
}

// Reads the property by name, so the item may be any QML type with a text. The item must exist,
// because the result of the lookup is dereferenced at once.
QString textOf(ScreenHarness& h, const QString& name) { return h.find<QQuickItem>(name)->property("text").toString(); }

} // namespace

// Qt Test calls the private slots in order and runs a slot once per row when a slot of the same
// name with _data stands beside it. init() runs again before each of these rows.
class TestAlert : public QObject {
    Q_OBJECT
private slots:
    // QML can create SampleView only after this registration, so it must come before the first
    // layout that uses it is loaded.
    void initTestCase() { qmlRegisterType<SampleView>("QuorvelTest", 1, 0, "SampleView"); }
    // The reporter is one object for the whole process; errors from an earlier test would
    // otherwise still count in this one.
    void init() { UncaughtErrorReporter::instance()->clear(); }

    // Each row gives a setup step, the button to tap, the option the close event must carry and
    // whether two buttons are expected. The option follows the button and not its label: okay is 0
    // and cancel is 1, and "Yes" still reports 0.
    void buttons_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("two");
        QTest::newRow("one button, OK") << "" << "okayButton" << 0 << false;
        QTest::newRow("new OK label keeps one button") << "okLabel" << "okayButton" << 0 << false;
        // No state is set in this setup: giving the cancel button a label is enough to turn the
        // alert into one with two buttons.
        QTest::newRow("cancel label Cancel, OK") << "cancelLabel" << "okayButton" << 0 << true;
        QTest::newRow("cancel label Cancel, cancel") << "cancelLabel" << "cancelButton" << 1 << true;
        // The reverse case: the state alone brings the cancel button, without a label having been
        // set.
        QTest::newRow("state set, cancel") << "state" << "cancelButton" << 1 << true;
        QTest::newRow("Yes/No, yes") << "yesNo" << "okayButton" << 0 << true;
    }
    void buttons()
    {
        QFETCH(QString, setup);
        QFETCH(QString, button);
        QFETCH(int, option);
        QFETCH(bool, two);
        ScreenHarness h;
        QuorvelView* screen = h.push(layout("SampleView"));
        // A QPointer, because the alert is deleted after it closes and the last checks need to see
        // that.
        QPointer<CustomAlertPopUp> alert = CustomAlertPopUp::create(screen);
        QVERIFY(alert);
        alert->setTitle("Question");
        alert->setContent("Go on?");
        if (setup == "okLabel")
            alert->setOkayButtonLabel("Fine");
        if (setup == "cancelLabel")
            alert->setCancelButtonLabel("Cancel");
        if (setup == "state")
            alert->setCurrentState("twoButtons");
        if (setup == "yesNo") {
            alert->setOkayButtonLabel("Yes");
            alert->setCancelButtonLabel("No");
        }
        QList<int> results;
        // Filled in by the listener, since the alert no longer exists once the tap has returned.
        // It records that the event comes while the pop-up is still open and visible.
        bool openDuringHandler = false;
        connect(alert, &CustomAlertPopUp::alertClosed, this, [&](AlertEvent* e) {
            QCOMPARE(e->type(), QStringLiteral("alertClosed"));
            results.append(e->selectedOption());
            openDuringHandler = alert->isOpen() && alert->isVisible();
        });
        QVERIFY(alert->open(screen));
        h.settle();
        QCOMPARE(alert->currentState(), QString(two ? "twoButtons" : "oneButton"));
        QCOMPARE(alert->twoButtons(), two);
        QVERIFY(alert->showsTitle());
        QVERIFY(alert->showsContent());
        // No message was set, so the link line must stay hidden while title and text show.
        QVERIFY(!alert->showsMsg());
        QCOMPARE(h.findAll("cancelButton").size(), two ? 1 : 0);
        QCOMPARE(h.findAll("okayButton").size(), 1);
        if (setup == "okLabel")
            QCOMPARE(h.findAll("okayButton").constFirst()->property("text").toString(), QStringLiteral("Fine"));
        if (setup == "yesNo") {
            QCOMPARE(h.findAll("okayButton").constFirst()->property("text").toString(), QStringLiteral("Yes"));
            QCOMPARE(h.findAll("cancelButton").constFirst()->property("text").toString(), QStringLiteral("No"));
        }
        QVERIFY(h.tap(button));
        // Comparing the whole list also proves that the listener ran exactly once.
        QCOMPARE(results, QList<int>{option});
        QVERIFY(openDuringHandler);
        QVERIFY(alert.isNull()); // closed and discarded
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        // The modal layer is checked apart from the pop-up, because closing has to take both out
        // of the window.
        QVERIFY(h.findAll("popUpModalLayer").isEmpty());
    }

    // An alert still open when its window goes is deleted with it, as is one that was closed
    // but whose deferred deletion never ran.
    void alertsGoWithTheirWindow()
    {
        // Declared outside the block so that they outlive the harness and can tell what its
        // destruction deleted.
        QPointer<CustomAlertPopUp> open;
        QPointer<CustomAlertPopUp> closed;
        {
            ScreenHarness h;
            QuorvelView* screen = h.push(layout("SampleView"));
            open = CustomAlertPopUp::show(screen, "Left open", "text");
            closed = CustomAlertPopUp::show(screen, "Closed", "text");
            QVERIFY(open && closed);
            // Closes the alert by a direct call instead of a tap. No events are processed between
            // here and the end of the block, so the deletion is still pending when the window
            // goes.
            closed->continue_clickHandler();
            QVERIFY(closed); // its deletion waits for the event loop
        }
        QVERIFY(!open);
        QVERIFY(!closed);
    }

    // A tap on the link line passes the mobile address to the device and leaves the alert open,
    // without a close event. The hover state is then switched by hand, to follow the style name
    // and the underline.
    void linkLineOpensMobileSite()
    {
        ScreenHarness h;
        QStringList opened;
        // Stands in for the real opener, so that the address lands in the list and no browser
        // starts.
        Device::setUrlOpener([&](const QString& url) { opened << url; });
        QuorvelView* screen = h.push(layout("SampleView"));
        QPointer<CustomAlertPopUp> alert = CustomAlertPopUp::create(screen);
        // An empty title counts as no title: showsTitle() must be false further down.
        alert->setTitle("");
        alert->setMsg("Please call us to complete this reservation.");
        QSignalSpy closed(alert.data(), &CustomAlertPopUp::alertClosed);
        alert->open(screen);
        h.settle();
        // No content was set. Either a hidden parent or an empty text is accepted as "not shown".
        QVERIFY(!h.find<QQuickItem>("taContent")->parentItem()->isVisible() || textOf(h, "taContent").isEmpty());
        QVERIFY(h.tap("lblMsg"));
        QCOMPARE(opened, QStringList{AppConfig::QUORVEL_MOBILE_WEB_URL()});
        QVERIFY(alert && alert->isOpen());
        QCOMPARE(closed.size(), 0);
        QVERIFY(alert->showsMsg());
        QVERIFY(!alert->showsTitle());
        QVERIFY(!alert->showsContent());
        alert->setLinkHovered(false);
        QVERIFY(!alert->linkHighlighted());
        // The font is read from the QML item and not from the alert, so this also covers the
        // binding between the two.
        QVERIFY(!h.find<QQuickItem>("lblMsg")->property("font").value<QFont>().underline());
        alert->setLinkHovered(true);
        QCOMPARE(alert->msgStyleName(), QStringLiteral("linkMouseOver"));
        QVERIFY(alert->linkHighlighted());
        QVERIFY(h.find<QQuickItem>("lblMsg")->property("font").value<QFont>().underline());
        alert->setLinkHovered(false);
        QCOMPARE(alert->msgStyleName(), QStringLiteral("linkMouseOut"));
    }

    // Nothing under a modal alert can be used.
    void modal()
    {
        ScreenHarness h;
        auto* screen = static_cast<SampleView*>(h.push(layout("SampleView")));
        // Gives nextButton a screen to push. Without it the stack would stay at one screen whether
        // or not the alert held the tap back.
        screen->setNextScreen(layout("SampleView"));
        CustomAlertPopUp::show(screen, "Error", "Something failed.");
        h.settle();
        // The tap itself is carried out; only the stack length tells whether it reached the
        // button.
        QVERIFY(h.tap("nextButton"));
        QCOMPARE(h.navigator()->length(), 1);
    }

    // A listener may open another alert from inside alertClosed, while the first is still in the
    // list. For that moment both are there with the new one last, that is on top; after the tap
    // only the new one may be left.
    void listenerOpensNextAlert()
    {
        ScreenHarness h;
        QuorvelView* screen = h.push(layout("SampleView"));
        QPointer<CustomAlertPopUp> first = CustomAlertPopUp::create(screen);
        first->setContent("first");
        QPointer<CustomAlertPopUp> second;
        connect(first, &CustomAlertPopUp::alertClosed, this, [&] {
            second = CustomAlertPopUp::show(screen, "", "second");
            // Opened above the one that is closing.
            QCOMPARE(PopUpManager::popUps(h.window()).constLast(), second.data());
        });
        first->open(screen);
        h.settle();
        QVERIFY(h.tap("okayButton"));
        QVERIFY(first.isNull());
        QVERIFY(second && second->isOpen());
        // The closing alert must remove itself and not whatever is on top, which by now is the
        // second one.
        QCOMPARE(PopUpManager::popUps(h.window()), QList<QQuickItem*>{second.data()});
        QCOMPARE(textOf(h, "taContent"), QStringLiteral("second"));
    }

    // "before" is set ahead of open() and "after" once the alert is open, where 0 means no second
    // call. Zero and negative heights leave the text at its natural height, and so does a value
    // that comes after opening.
    void textHeight_data()
    {
        QTest::addColumn<qreal>("before");
        QTest::addColumn<qreal>("after");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("0 natural") << 0.0 << 0.0 << false;
        QTest::newRow("negative natural") << -5.0 << 0.0 << false;
        QTest::newRow("set before opening") << 30.0 << 0.0 << true;
        QTest::newRow("set after opening: no effect") << 0.0 << 30.0 << false;
    }
    void textHeight()
    {
        QFETCH(qreal, before);
        QFETCH(qreal, after);
        QFETCH(bool, fixed);
        ScreenHarness h;
        QuorvelView* screen = h.push(layout("SampleView"));
        CustomAlertPopUp* alert = CustomAlertPopUp::create(screen);
        alert->setContent("A text long enough to wrap over several lines of the alert, so that its natural height "
                          "is well above thirty units.");
        alert->setTextHeigth(before);
        // The height counts as it stands at this call, so the order of the two setters around it
        // is what the rows test.
        alert->open(screen);
        if (after > 0)
            alert->setTextHeigth(after);
        h.settle();
        auto* label = h.find<QQuickItem>("taContent");
        if (fixed)
            QCOMPARE(label->height(), 30.0);
        else
            QCOMPARE(label->height(), label->implicitHeight());
        // Keeps the rows meaningful: with a natural height of 30, a fixed and a natural label
        // could not be told apart.
        QVERIFY(label->implicitHeight() > 30);
    }

    // An exception in a callback reaches "Exception occurred"; the app goes on.
    void uncaughtErrorAlert()
    {
        ScreenHarness h;
        QuorvelView* screen = h.push(layout("SampleView"));
        CustomAlertPopUp::attachUncaughtErrorAlert(h.navigator());
        CustomAlertPopUp::attachUncaughtErrorAlert(h.navigator()); // attached once only
        // The exception is thrown from a deferred callback, when this function is no longer its
        // caller. Its what() text must come out as the alert's content.
        ErrorGuard::later(screen, [] { throw std::runtime_error("Unexpected reply: no Locs element"); });
        bool ranAfter = false;
        // Scheduled behind the throwing callback; that it runs at all shows that the exception did
        // not stop the event loop.
        ErrorGuard::later(screen, [&] { ranAfter = true; }, 20);
        QTRY_VERIFY(ranAfter);
        h.settle();
        const QList<QQuickItem*> open = PopUpManager::popUps(h.window());
        // The alert was attached twice above, and two listeners would have opened two pop-ups for
        // the one error.
        QCOMPARE(open.size(), 1);
        auto* alert = qobject_cast<CustomAlertPopUp*>(open.constFirst());
        QCOMPARE(alert->title(), QStringLiteral("Exception occurred"));
        QCOMPARE(alert->content(), QStringLiteral("Unexpected reply: no Locs element"));
        // The limit follows the item the alert was attached to: a navigator 480 high gives 432.
        QCOMPARE(alert->maximumHeight(), h.navigator()->height() * 0.9);
        QCOMPARE(textOf(h, "titleLabel"), QStringLiteral("Exception occurred"));
        h.saveScreenshot("framework_exception_alert");
        QVERIFY(h.tap("okayButton"));
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        QCOMPARE(h.navigator()->length(), 1);
    }

    // An application item that is in no window cannot show the alert; that failure is
    // reported once and shows no alert of its own, and the run goes on.
    void uncaughtErrorWithoutWindow()
    {
        // Declared first and so destroyed last, because the component and the object made from it
        // need their engine while they are torn down.
        std::unique_ptr<QQmlEngine> engine = TestSupport::createEngine();
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nItem { width: 320; height: 480 }\n", QUrl());
        std::unique_ptr<QObject> object(component.create());
        auto* application = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(application);
        QVERIFY(!application->window());
        CustomAlertPopUp::attachUncaughtErrorAlert(application);
        UncaughtErrorReporter::instance()->report(QStringLiteral("No window yet"));
        // One report makes two entries, the error and then the failure to open its alert. If that
        // failure asked for an alert too, each attempt would report the next one without end.
        QCOMPARE(UncaughtErrorReporter::instance()->reported(),
                 QStringList({QStringLiteral("No window yet"),
                              QStringLiteral("An alert cannot open over an item without a window")}));
        // A later error is shown (or tried) again.
        UncaughtErrorReporter::instance()->report(QStringLiteral("Still no window"));
        // Again the error and its failed alert, so 2 + 2 = 4. If the first failure had switched
        // the alerts off for good, the count would be 3.
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 4);
        // Carries out the queued deletions while the engine and the item still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Sixty lines are higher than the 480 high window. The panel must then stop at nine tenths of
    // it, 432, and the text scroll inside while the button keeps its place.
    void longTextScrollsWithinLimit()
    {
        ScreenHarness h;
        QuorvelView* screen = h.push(layout("SampleView"));
        CustomAlertPopUp::attachUncaughtErrorAlert(h.navigator());
        QString trace;
        for (int i = 0; i < 60; ++i)
            trace += QStringLiteral("at step %1 of the reply handler\n").arg(i);
        UncaughtErrorReporter::instance()->report(trace);
        h.settle();
        auto* alert = qobject_cast<CustomAlertPopUp*>(PopUpManager::popUps(h.window()).constFirst());
        // The half pixel leaves room for rounding.
        QVERIFY(alert->height() <= 480 * 0.9 + 0.5);
        QVERIFY(alert->y() >= 0);
        QVERIFY(h.find<QQuickItem>("contentScroller")->property("interactive").toBool());
        QVERIFY(!h.findAll("okayButton").isEmpty()); // the button stays reachable
        h.saveScreenshot("framework_long_exception_alert");
        const QQuickItem* ok = h.findAll("okayButton").constFirst();
        // Compares the lower edges, so the button has to lie inside the panel as a whole and not
        // merely begin there.
        QVERIFY(ok->mapToScene(QPointF(0, ok->height())).y() <= alert->y() + alert->height());
        Q_UNUSED(screen);
    }

    // The alerts follow the density as the screens do: panel, paddings, buttons and texts scale
    // (OK 44 px high at 160 dpi, 88 px at 320 and on an iPad; the texts fontNumber x the scale,
    // 23 px at 160 dpi and 46 px at 320).
    void followsTheDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("unit");
        // On the phones the unit is dpi / 160, so 240 gives 1.5. The iPad row reports 160 and
        // still expects 2, which makes the system name part of the result.
        QTest::newRow("160") << 160 << "Android 14" << QSize(320, 480) << 1.0;
        QTest::newRow("240") << 240 << "Android 14" << QSize(480, 800) << 1.5;
        QTest::newRow("320") << 320 << "iPhone OS 17" << QSize(640, 1136) << 2.0;
        QTest::newRow("iPad at 160") << 160 << "iPad OS 17" << QSize(768, 1024) << 2.0;
    }
    void followsTheDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(QSize, size);
        QFETCH(qreal, unit);
        // The options must be complete before the harness is built from them, since the first
        // screen already depends on the density.
        ScreenHarness::Options o;
        o.dpi = dpi;
        o.os = os;
        o.size = size;
        ScreenHarness h(o);
        QuorvelView* screen = h.push(layout("SampleView"));
        QCOMPARE(LinkAlertPopUp::unit(), unit);

        CustomAlertPopUp* alert = CustomAlertPopUp::create(screen);
        alert->setTitle("Error");
        alert->setContent("The pick-up date must be before the return date.");
        QVERIFY(alert->open(screen));
        h.settle();
        auto* ok = h.findAll("okayButton").value(0);
        QVERIFY(ok);
        // At 240 dpi this is 66 high and, in the next check, 300 wide.
        QCOMPARE(ok->height(), 44 * unit);
        QCOMPARE(ok->width(), 200 * unit);
        auto* title = h.find<QQuickItem>("titleLabel");
        // Measured in the alert's own coordinates, so it gives the padding wherever the alert sits
        // in the window; at unit 1.5 both sides are 24.
        QCOMPARE(title->mapToItem(alert, QPointF(0, 0)), QPointF(16 * unit, 16 * unit));
        // Title, text and link line: fontNumber at 160 dpi, scaled as the screen's texts are.
        const auto pixelSize = [&h](const char* name) {
            // A missing item yields -1, so the comparison fails with a message instead of reading
            // through a null pointer.
            auto* item = h.find<QQuickItem>(name);
            return item ? item->property("font").value<QFont>().pixelSize() : -1;
        };
        // Set after opening, unlike the title and the text: the link line has to appear in an
        // alert that is already shown.
        alert->setMsg("Visit our mobile site");
        h.settle();
        // The sizes are rounded to whole pixels with halves going up: 23 * 1.5 = 34.5 gives 35.
        for (const char* name : {"titleLabel", "taContent", "lblMsg"})
            QCOMPARE(pixelSize(name), qRound(23 * unit));
        // One number drives the texts together, and a change reaches an open alert: 16 at unit 1.5
        // gives 24.
        alert->setFontNumber(16);
        h.settle();
        QCOMPARE(pixelSize("taContent"), qRound(16 * unit));
        QCOMPARE(pixelSize("titleLabel"), qRound(16 * unit));
        // 12 units free beside it on a phone.
        QCOMPARE(alert->width(), std::min(size.width() - 24 * unit, 560 * unit));
        QVERIFY(ok->mapToItem(alert, QPointF(0, ok->height())).y() <= alert->height() - 16 * unit + 0.5);
        // The row name becomes part of the file name, with its spaces replaced: "iPad at 160" ends
        // in iPad_at_160.
        h.saveScreenshot(QStringLiteral("framework_alert_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        // The alert must be gone before the next pop-up opens, because both name their button
        // okayButton and the lookup below takes the first match.
        alert->continue_clickHandler();
        h.settle();

        // The consent pop-up's panel and button take the same sizes.
        CustomAlertPopUpForPrivacyPolicy* consent = CustomAlertPopUpForPrivacyPolicy::create(screen);
        QVERIFY(consent && consent->open(screen));
        h.settle();
        ok = h.findAll("okayButton").value(0);
        QVERIFY(ok);
        QCOMPARE(ok->height(), 44 * unit);
        // For the 160 row this is 320 - 24 = 296 and for the 240 row 480 - 36 = 444. The iPad row
        // gives 768 - 48 = 720, still under its limit of 560 * 2 = 1120.
        QCOMPARE(consent->width(), std::min(size.width() - 24 * unit, 560 * unit));
        for (const char* name : {"lblMsgForPrivacyPolicy", "acceptLabel"})
            QCOMPARE(pixelSize(name), qRound(23 * unit));
        h.saveScreenshot(QStringLiteral("framework_consent_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        consent->continue_clickHandler();
        h.settle();

        // So do the redirect cover's texts.
        CustomAlertPopUpMobileWebRedirect* redirect = CustomAlertPopUpMobileWebRedirect::create(screen);
        QVERIFY(redirect);
        redirect->setMsg("Please visit our mobile site");
        QVERIFY(redirect->open(screen));
        h.settle();
        QCOMPARE(pixelSize("lblMsg"), qRound(23 * unit));
        QCOMPARE(redirect->width(), std::min(size.width() - 24 * unit, 560 * unit));
        h.saveScreenshot(QStringLiteral("framework_redirect_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    }

    // Shows the parts together, title, text, link line and two buttons, and then checks the
    // position of the panel.
    void screenshotOverScreen()
    {
        ScreenHarness h;
        QuorvelView* screen = h.push(layout("SampleView"));
        CustomAlertPopUp* alert = CustomAlertPopUp::create(screen);
        alert->setTitle("Error");
        alert->setContent("The pick-up date must be before the return date.");
        alert->setMsg("Visit our mobile site");
        alert->setCancelButtonLabel("Cancel");
        alert->open(screen);
        const QString path = h.saveScreenshot("framework_alert_over_screen");
        QVERIFY(QFileInfo::exists(path));
        // Centred in the window.
        QCOMPARE(alert->x(), std::round((320 - alert->width()) / 2));
        // Rounding keeps the panel on whole pixels: a height of 301 would leave 89.5 above it and
        // be placed at 90.
        QCOMPARE(alert->y(), std::round((480 - alert->height()) / 2));
    }
};

// Starts a GUI application, which the windows need. The moc output is included below it because a
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAlert)
#include "tst_alert.moc"
