/*
 * Runs a ViewNavigator through pushes, pops, slides and tab changes and checks which screens
 * exist, in which order they are told so, and who keeps their data. The stack holds view names and
 * data objects, while only the shown screen exists as an item: a covered one is destroyed and
 * built anew from its entry when it comes back. The sample screens write their steps to
 * SampleLog::events and count themselves in SampleLog::alive, which the tests read as evidence.
 * The last tests turn to the side bars drawn around a screen and the images chosen for them.
 */
#include "SampleViews.h"
#include "ScreenHarness.h"
#include "TestSupport.h"

#include "core/app/SearchFormData.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/QuorvelViewSkin.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The navigator keeps the URL itself as the name of the view, so viewNameAt() must give back the
// same string.
QString layout(const QString& name)
{
    return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/qml/") + name + QStringLiteral(".qml")).toString();
}

// The tag goes in front of the screen's log entries, as in "A:create", so that screens of one type
// can be told apart. Without a parent the object lives as long as a stack holds it.
NavigationData* tagged(const QString& tag, QObject* parent = nullptr)
{
    auto* d = new NavigationData(parent);
    d->set(QStringLiteral("tag"), tag);
    return d;
}

} // namespace

// The tests share the static log and the error reporter, and both are emptied in init().
class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    // The layouts create these three types by name, so they must be registered before the first
    // push.
    void initTestCase()
    {
        qmlRegisterType<SampleView>("QuorvelTest", 1, 0, "SampleView");
        qmlRegisterType<RedirectView>("QuorvelTest", 1, 0, "RedirectView");
        qmlRegisterType<RootView>("QuorvelTest", 1, 0, "RootView");
    }
    // Only the events are emptied, not SampleLog::alive: a screen left over from one test would
    // show up in the count of the next.
    void init()
    {
        SampleLog::events.clear();
        UncaughtErrorReporter::instance()->clear();
    }

    // Three screens share one data object; the top one writes; after a pop the screen below is
    // a new object with a new presenter, and it sees the write.
    void coveredScreenIsRebuiltWithSameData()
    {
        ScreenHarness h;
        auto* shared = new NavigationData;
        shared->set("tag", "S");
        shared->set("note", "first");
        h.push(layout("SampleView"), shared);
        // Held in a QPointer, as the next push destroys this screen and a plain pointer could not
        // show that.
        QPointer<QuorvelView> second = h.push(layout("SampleView"), shared);
        QPointer<BaseViewPresentor> secondPresenter = second->presenter();
        QVERIFY(secondPresenter);
        QPointer<QuorvelView> third = h.push(layout("SampleView"), shared);
        QCOMPARE(h.navigator()->length(), 3);
        QVERIFY(second.isNull());           // covered, so destroyed
        QVERIFY(secondPresenter.isNull());  // and its presenter with it
        QCOMPARE(SampleLog::alive, 1);      // only the shown screen exists

        // Writes through the top screen only. The note reaches the screen below because the stack
        // entries point to the same data object.
        static_cast<SampleView*>(third.data())->write("note", "written by the third");
        h.navigator()->popView();
        h.settle();
        QVERIFY(third.isNull());
        // Asked for anew after the pop; pointers to the earlier screens cannot be used for the
        // rebuilt one.
        auto* again = h.active<SampleView>();
        QVERIFY(again);
        QVERIFY(again != second.data());
        QVERIFY(again->presenter());
        QCOMPARE(again->note(), QStringLiteral("written by the third"));
        QCOMPARE(again->navigationData(), shared);
        QCOMPARE(h.find<QQuickItem>("noteLabel")->property("text").toString(), QStringLiteral("written by the third"));
        QCOMPARE(SampleLog::alive, 1);
    }

    void lifecycleOrder()
    {
        ScreenHarness h;
        // The spies are attached before the first push, so the first activation is counted as
        // well.
        QSignalSpy activated(h.navigator(), &ViewNavigator::viewActivated);
        QSignalSpy deactivated(h.navigator(), &ViewNavigator::viewDeactivated);
        h.push(layout("SampleView"), tagged("A"));
        h.push(layout("SampleView"), tagged("B"));
        h.navigator()->popView();
        h.settle();
        // A covered screen is deactivated before the next one is created, and coming back means a
        // second create, not just an activate. No two screens are active at the same time.
        const QStringList expected{"A:create", "A:activate", "A:deactivate", "B:create", "B:activate",
                                   "B:deactivate", "A:create", "A:activate"};
        QCOMPARE(SampleLog::events, expected);
        // Activated are A, B and A again; deactivated are A when it is covered and B when it is
        // popped.
        QCOMPARE(activated.size(), 3);
        QCOMPARE(deactivated.size(), 2);
        auto* view = h.active<SampleView>();
        QVERIFY(view->trackingAtCreation); // _appTracking is set when an override runs after the base
        QVERIFY(view->isActive());
    }

    // The first screen cannot be popped, whichever call asks for it. With nothing to pop, the
    // navigator must also leave the existing object alone and not rebuild it.
    void firstScreenStays()
    {
        ScreenHarness h;
        QPointer<QuorvelView> first = h.push(layout("SampleView"), tagged("A"));
        h.navigator()->popView();
        first->goBack();
        h.navigator()->popToFirstView();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.activeView(), first.data()); // not even rebuilt

        h.push(layout("SampleView"), tagged("B"));
        h.push(layout("SampleView"), tagged("C"));
        h.push(layout("SampleView"), tagged("D"));
        // More than there is to pop: of four screens, three go and the first stays.
        h.navigator()->popViews(10);
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.active<SampleView>()->tag(), QStringLiteral("A"));

        h.push(layout("SampleView"), tagged("B"));
        h.push(layout("SampleView"), tagged("C"));
        // Takes one off the three, so the screen in the middle is shown and not the first.
        h.navigator()->popViews(1);
        h.settle();
        QCOMPARE(h.active<SampleView>()->tag(), QStringLiteral("B"));
        h.push(layout("SampleView"), tagged("C"));
        h.navigator()->popToFirstView();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.active<SampleView>()->tag(), QStringLiteral("A"));
    }

    // goBack() on the only screen leaves the stack at one. From C, the third, it takes off exactly
    // one and uncovers B.
    void goBackPopsOneAndRootOverrides()
    {
        ScreenHarness h;
        h.push(layout("RootView"), tagged("R"));
        h.activeView()->goBack();
        QCOMPARE(h.navigator()->length(), 1);
        h.push(layout("SampleView"), tagged("B"));
        QPointer<QuorvelView> c = h.push(layout("SampleView"), tagged("C"));
        c->goBack();
        h.settle();
        QCOMPARE(h.navigator()->length(), 2);
        QCOMPARE(h.active<SampleView>()->tag(), QStringLiteral("B"));
        // A screen that is no longer shown cannot pop the one that is.
        QVERIFY(c.isNull());
    }

    // Goes through the handlers in the layout by real taps. The tag "Q" and the note come from the
    // QML side, which shows that a map written there arrives as the new screen's data.
    void pushAndPopFromQml()
    {
        ScreenHarness h;
        auto* first = static_cast<SampleView*>(h.push(layout("SampleView"), tagged("A")));
        first->setNextScreen(layout("SampleView"));
        QVERIFY(h.tap("nextButton"));
        QCOMPARE(h.navigator()->length(), 2);
        auto* second = h.active<SampleView>();
        QCOMPARE(second->note(), QStringLiteral("from QML"));
        QCOMPARE(second->tag(), QStringLiteral("Q"));
        QVERIFY(h.tap("backButton"));
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.active<SampleView>()->tag(), QStringLiteral("A"));
    }

    // The redirect screen pushes another one from inside its own activation, so a push starts
    // while the navigator is still busy with the previous one. The redirect must keep its entry at
    // index 1 and still be destroyed as a covered screen.
    void pushFromActivation()
    {
        ScreenHarness h;
        h.push(layout("SampleView"), tagged("A"));
        auto* data = tagged("R");
        data->set("redirect", layout("SampleView"));
        h.navigator()->pushView(layout("RedirectView"), data);
        h.settle();
        QCOMPARE(h.navigator()->length(), 3);
        QCOMPARE(h.navigator()->viewNameAt(1), layout("RedirectView"));
        QVERIFY(qobject_cast<SampleView*>(h.activeView()));
        QVERIFY(!qobject_cast<RedirectView*>(h.activeView()));
        QCOMPARE(SampleLog::alive, 1);
        // The first two entries belong to A alone and are skipped. The target carries the tag "R"
        // too, so the second "R:create" is the target and not the redirect built twice.
        QCOMPARE(SampleLog::events.mid(2), (QStringList{"A:deactivate", "R:create", "R:activate", "R:deactivate",
                                                        "R:create", "R:activate"}));
    }

    // A failed push returns false, is reported and changes nothing: the screen shown before stays
    // the same object and stays active.
    void unknownScreenIsReported()
    {
        ScreenHarness h;
        QPointer<QuorvelView> first = h.push(layout("SampleView"), tagged("A"));
        QVERIFY(!h.navigator()->pushView("NoSuchScreenView"));
        // This layout is there, but its root is not a QuorvelView, which the navigator must tell
        // apart from a name it cannot find.
        QVERIFY(!h.navigator()->pushView(layout("NotAView")));
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.activeView(), first.data());
        QVERIFY(first->isActive());
        const QStringList reported = UncaughtErrorReporter::instance()->reported();
        QCOMPARE(reported.size(), 2);
        QVERIFY(reported.at(0).contains("NoSuchScreenView"));
        QVERIFY(reported.at(1).contains("not a QuorvelView"));
    }

    // While the navigator is inactive a pushed screen is created but not activated. "B:activate"
    // comes only when the navigator is made active again, and A is not deactivated a second time
    // when B covers it.
    void inactiveTab()
    {
        ScreenHarness h;
        auto* a = static_cast<SampleView*>(h.push(layout("SampleView"), tagged("A")));
        h.navigator()->setActive(false);
        QVERIFY(!a->isActive());
        h.push(layout("SampleView"), tagged("B"));
        QCOMPARE(SampleLog::events, (QStringList{"A:create", "A:activate", "A:deactivate", "B:create"}));
        QVERIFY(!h.activeView()->isActive());
        h.navigator()->setActive(true);
        QVERIFY(h.activeView()->isActive());
        QCOMPARE(SampleLog::events.constLast(), QStringLiteral("B:activate"));
    }

    void bubblingReachesTheNavigator()
    {
        ScreenHarness h;
        QSignalSpy spy(h.navigator(), &ViewNavigator::bubblingEvent);
        QuorvelView* view = h.push(layout("SampleView"), tagged("A"));
        QSignalSpy local(view, &QuorvelView::bubbled);
        view->raiseBubbling("newReservationStarted");
        // Starts at an item deep inside the layout and climbs to the screen around it, so items
        // need not know their view.
        QVERIFY(QuorvelView::bubble(h.find<QQuickItem>("innerItem"), "deleteSelected", 42));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("newReservationStarted"));
        // The third argument names the screen the event came through, so a listener on the
        // navigator can tell its source.
        QCOMPARE(spy.at(0).at(2).value<QuorvelView*>(), view);
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("deleteSelected"));
        QCOMPARE(spy.at(1).at(1).toInt(), 42);
        // Both events pass the screen's own signal on their way up, including the one raised by
        // the inner item.
        QCOMPARE(local.size(), 2);
        // The navigator lies in no screen, so there is nothing to carry the event, and the call
        // says so by returning false.
        QVERIFY(!QuorvelView::bubble(h.navigator(), "lost"));
    }

    // A data object made by a screen outlives that screen while a stack holds it; a location
    // holder nested in the search form's data is shared with the picker.
    void dataLifetime()
    {
        ScreenHarness h;
        QuorvelView* form = h.push(layout("SampleView"), tagged("F"));
        // Made with the screen as parent, which would delete it together with that screen if the
        // stack did not take it over.
        QPointer<SearchFormData> formData = new SearchFormData(form);
        QPointer<LocationHolder> holder = new LocationHolder(form);
        formData->setPickUpLocation(holder);
        formData->set("tag", "F2");
        h.navigator()->pushView(layout("SampleView"), formData);
        h.navigator()->pushView(layout("SampleView"), holder);
        h.settle();
        QVERIFY(formData && holder); // the screen that made them is gone
        // Written while the form's screen does not exist. The rebuilt form reads the code through
        // its own data, which holds this same holder.
        holder->setLocation(XmlElement::parse("<Loc Code=\"MCO\"/>"));
        h.navigator()->popView();
        h.settle();
        QCOMPARE(h.active<SampleView>()->dataAs<SearchFormData>()->pickUpLocation()->location().attribute("Code"),
                 QStringLiteral("MCO"));
        QVERIFY(holder);
        h.navigator()->popView();
        h.settle();
        // With the last entry popped nothing holds the form data any longer, and the holder nested
        // in it goes along.
        QVERIFY(formData.isNull());
        QVERIFY(holder.isNull());
    }

    // A screen pushed without data gives itself one: the stack keeps it for the screen's next
    // building and releases it when it is replaced or popped.
    void screenGivesItselfData()
    {
        ScreenHarness h;
        h.push(layout("SampleView"), tagged("R"));
        auto* view = static_cast<SampleView*>(h.push(layout("SampleView")));
        QVERIFY(!view->navigationData());
        QPointer<NavigationData> own = new NavigationData(view);
        own->set("note", "kept");
        // Puts the object into the screen's stack entry as well as into the screen, which is why
        // dataAt(1) below gives the same pointer.
        QVERIFY(view->adopt(own));
        QCOMPARE(view->navigationData(), own.data());
        QCOMPARE(h.navigator()->dataAt(1), own.data());
        h.push(layout("SampleView"), tagged("T"));
        QVERIFY(own); // held by the stack, although the screen that made it is gone
        h.navigator()->popView();
        h.settle();
        auto* again = h.active<SampleView>();
        QCOMPARE(again->note(), QStringLiteral("kept"));
        QPointer<NavigationData> next = new NavigationData(again);
        // Replaces the object in the entry. The old one loses its only holder and is deleted once
        // events have run, while the new one lasts until the pop.
        QVERIFY(again->adopt(next));
        h.settle();
        QVERIFY(own.isNull());
        QCOMPARE(h.navigator()->dataAt(1), next.data());
        h.navigator()->popView();
        h.settle();
        QVERIFY(next.isNull());
        QCOMPARE(h.active<SampleView>()->tag(), QStringLiteral("R"));
    }

    // A push slides the new screen in over a picture of the old one, and a pop does the reverse.
    // The covered screen is destroyed at once in spite of the animation.
    void slideKeepsNoCoveredScreen()
    {
        ScreenHarness::Options o;
        o.animate = true;
        ScreenHarness h(o);
        QCOMPARE(h.navigator()->transitionDuration(), 250);
        QSignalSpy started(h.navigator(), &ViewNavigator::transitionStarted);
        QPointer<QuorvelView> a = h.push(layout("SampleView"), tagged("A"));
        QCOMPARE(started.size(), 0); // the first screen just appears
        h.push(layout("SampleView"), tagged("B"));
        QCOMPARE(started.size(), 1);
        // The argument is the direction: 1 for a push, and -1 for the pop further down.
        QCOMPARE(started.at(0).at(0).toInt(), 1);
        const qreal width = h.navigator()->width();
        QVERIFY(width > 0);
        QCOMPARE(h.navigator()->viewSlideFromX(), width);
        // The picture moves only three tenths of the width to the left while the new screen
        // crosses all of it: with a width of 320 it ends at -96.
        QCOMPARE(h.navigator()->snapshotSlideToX(), -width * 0.3);
        QVERIFY(h.navigator()->snapshot()->isVisible());
        QVERIFY(a.isNull()); // the slide shows a picture, not the covered screen
        // Read straight after the push, while the slide is still on its way; at its end the screen
        // stands at 0.
        QVERIFY(h.activeView()->x() > 0);
        // The picture is hidden when the slide ends. The limit lies far above the 250 of the slide
        // and is stretched by the time scale.
        QTRY_VERIFY_WITH_TIMEOUT(!h.navigator()->snapshot()->isVisible(), 3000 * TestSupport::timeScale());
        QCOMPARE(h.activeView()->x(), 0.0);
        h.navigator()->popView();
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(1).at(0).toInt(), -1);
        // The values of the push with their roles swapped: the returning screen starts at -0.3 of
        // the width, and the picture leaves by the full width.
        QCOMPARE(h.navigator()->viewSlideFromX(), -width * 0.3);
        QCOMPARE(h.navigator()->snapshotSlideToX(), width);
        QVERIFY(h.activeView()->x() < 0); // comes in from the left
        QTRY_VERIFY_WITH_TIMEOUT(!h.navigator()->snapshot()->isVisible(), 3000 * TestSupport::timeScale());
        QCOMPARE(SampleLog::alive, 1);
    }

    // The width of a side bar is given per row because it is not an exact multiple: 7 * 1.5 would
    // be 10.5, but 240 dpi expects 10. The tablet reports 160 and still takes the bars and the
    // folder of 320.
    void skinFrame_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("folder");
        QTest::newRow("phone 160") << "Android 14" << 160 << 320 << 7 << "dpi160";
        QTest::newRow("phone 240") << "Android 14" << 240 << 480 << 10 << "dpi240";
        QTest::newRow("phone 320") << "iPhone OS 7" << 320 << 640 << 14 << "dpi320";
        QTest::newRow("tablet at 160") << "iPad OS 7" << 160 << 768 << 14 << "dpi320";
    }
    void skinFrame()
    {
        QFETCH(QString, os);
        QFETCH(int, dpi);
        QFETCH(int, width);
        QFETCH(int, side);
        QFETCH(QString, folder);
        // The chosen images outlast a harness, so without this reset a row would go on using the
        // folder of the row before it.
        QuorvelViewSkin::resetImagesForTests();
        ScreenHarness::Options o;
        o.os = os;
        o.dpi = dpi;
        o.size = QSize(width, 480);
        ScreenHarness h(o);
        QuorvelView* view = h.push(layout("SampleView"), tagged("A"));
        QCOMPARE(view->width(), double(width));
        QCOMPARE(view->contentGroup()->x(), double(side));
        // The content gives up one bar on either side: 320 - 2 * 7 = 306 in the first row.
        QCOMPARE(view->contentGroup()->width(), double(width - 2 * side));
        QCOMPARE(view->contentGroup()->height(), 480.0);
        // The layout's children are laid out in the content group.
        QCOMPARE(h.find<QQuickItem>("fill")->parentItem(), view->contentGroup());
        QVERIFY(QuorvelViewSkin::sideBarLeftSource().contains(folder));
        QVERIFY(!QuorvelViewSkin::sideBarLeft().isNull());
        QVERIFY(!QuorvelViewSkin::sideBarRight().isNull());

        // A bar image repeats down the screen, so row 100 of the window is compared with row 100
        // modulo the image's height.
        const QImage shot = h.grab();
        // Side bars drawn from the images, white middle area of the screen's background.
        QCOMPARE(shot.pixelColor(0, 100), QuorvelViewSkin::sideBarLeft().pixelColor(0, 100 % QuorvelViewSkin::sideBarLeft().height()));
        QVERIFY(shot.pixelColor(width - 1, 100) != QColor(Qt::white));
        // The first pixels inside the content, just past the left bar, have to show the background
        // of the sample layout.
        QCOMPARE(shot.pixelColor(side + 1, 5), QColor("#eef3f8"));
        if (dpi == 160 && width == 320)
            h.saveScreenshot("framework_sample_view");
    }

    // The first drawing fixes the image folder for the whole run, even when a later window has
    // another density. The width of the bars is not kept in this way.
    void skinImagesAreChosenOncePerRun()
    {
        QuorvelViewSkin::resetImagesForTests();
        {
            ScreenHarness h;
            h.push(layout("SampleView"), tagged("A"));
            h.grab();
        }
        // A second window with twice the density, in the same process and without another reset.
        ScreenHarness::Options o;
        o.dpi = 320;
        ScreenHarness h(o);
        h.push(layout("SampleView"), tagged("A"));
        h.grab();
        QVERIFY(QuorvelViewSkin::sideBarLeftSource().contains("dpi160"));
        QCOMPARE(h.activeView()->contentGroup()->x(), 14.0); // the width is taken anew
    }
};

// The screens are drawn and tapped in windows, so a GUI application is started here.
QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
