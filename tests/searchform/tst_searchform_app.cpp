// The whole application against the sandbox: the home menu opens the search form, a pick-up
// location is chosen in the picker, a search stores the loyalty number, which My Profile then
// shows and the next form shows again.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/SearchInput.h"
#include "core/user/UserProfileManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/LocationItemRenderer.h"
#include "views/MyProfileView.h"
#include "views/NewReservationView.h"
#include "views/PickLocationView.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Walks the item tree depth first, so a parent lands in the list before its children, and siblings
// keep their childItems order. Hidden items are left out, yet their children are still visited.
// Results are appended to the caller's list, which is not cleared first.
template <class T>
void collect(QQuickItem* item, QList<T*>& out)
{
    if (auto* t = qobject_cast<T*>(item); t && t->isVisible())
        out.append(t);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

bool tapNamed(QQuickWindow* window, const QString& name)
{
    return WindowItems::tap(window, qobject_cast<QQuickItem*>(WindowItems::find(window, name)));
}

} // namespace

class TestSearchFormApp : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    // Holds the application's data for the whole test run; the directory is deleted when the test
    // object is destroyed.
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so the scenario does not run
        // without its sandbox.
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void searchFromTheHomeMenu()
    {
        // Empties the reporter so that the check at the end sees only errors raised during this
        // scenario.
        UncaughtErrorReporter::instance()->clear();
        SandboxApp run;
        QVERIFY(run.start());
        TestTabProject* app = run.app;
        QQuickWindow* window = run.window.get();
        ViewNavigator* home = app->navigatorAt(0);

        QTRY_VERIFY(WindowItems::find(window, "newReservation"));
        QVERIFY(tapNamed(window, "newReservation"));
        auto* form = qobject_cast<NewReservationView*>(home->activeView());
        QVERIFY(form);
        QVERIFY(form->formData());
        QCOMPARE(form->pickupLocationText(), QStringLiteral("enter location"));
        // No session exists while the form is merely open; the same getter is checked again after
        // the search.
        QVERIFY(!app->reservationTimer());

        QVERIFY(tapNamed(window, "pickupLocationLabel"));
        auto* picker = qobject_cast<PickLocationView*>(home->activeView());
        QVERIFY(picker);
        // Waits up to 20 seconds, stretched by the time scale, until more than 50 locations are
        // there to filter.
        QTRY_VERIFY_WITH_TIMEOUT(picker->locations()->count() > 50, 20000 * TestSupport::timeScale());
        // Key clicks go to the window's focus item, so typing before the search box has focus
        // would lose letters.
        QTRY_VERIFY(picker->searchBox()->searchInput()->hasActiveFocus());
        for (const char c : QByteArrayLiteral("denver"))
            if (c)
                QTest::keyClick(window, c);
        // Rendering a frame brings the rows up to date with the typed filter before they are
        // collected.
        window->grabWindow();
        QList<LocationItemRenderer*> rows;
        collect(picker, rows);
        QVERIFY(!rows.isEmpty());
        QVERIFY(WindowItems::tap(window, rows.first()));

        // The active view is looked up again, which also proves that choosing a row led back to
        // the form.
        form = qobject_cast<NewReservationView*>(home->activeView());
        QVERIFY(form);
        const XmlElement chosen = form->formData()->pickUpLocation()->location();
        QVERIFY(!chosen.isNull());
        QCOMPARE(form->pickupLocationText(), chosen.attribute("Name"));
        QVERIFY(form->pickupLocationText().contains("DENVER", Qt::CaseInsensitive));
        form->velmoraInput()->userEdit("L777");
        WindowItems::saveScreenshot(window, "searchform-app-160");

        // A week ahead, with a return two days later.
        const QDateTime pickup(QDate::currentDate().addDays(7), QTime(9, 0));
        // The dates go straight into the form's data, without the date controls. Run on 1 March,
        // this gives 8 March 09:00 to 10 March 09:00.
        form->formData()->setPickupDate(pickup);
        form->formData()->setReturnDate(pickup.addDays(2));
        QVERIFY(tapNamed(window, "getVehicles"));
        WindowItems::settle(window);
        // The layout's root is a type derived from the screen class.
        QVERIFY2(home->activeView()->inherits(NewReservationView::RATE_SHOP_VIEW.toLatin1().constData()),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join('\n')));
        // Its rate shop starts the reservation session.
        QVERIFY(app->reservationTimer());
        // Counting from 0, the menu and the form come first, so the rate shop's data is at index
        // 2.
        auto* flow = qobject_cast<ReservationFlowData*>(home->dataAt(2));
        QVERIFY(flow);
        QVERIFY(flow->pickUpLocation() == chosen);
        QCOMPARE(flow->velmora(), QStringLiteral("L777"));
        // Reads the stored profile: the test only typed the number into the form, so the search
        // must have saved it.
        QCOMPARE(UserProfileManager::loadUserProfile().value("velmora").toString(), QStringLiteral("L777"));

        // My Profile shows the number; the next form of the home menu shows it again.
        app->selectTab(4);
        auto* profile = qobject_cast<MyProfileView*>(app->navigatorAt(4)->activeView());
        QVERIFY(profile);
        QCOMPARE(WindowItems::find(window, "velmora")->property("text").toString(), QStringLiteral("Velmora: L777"));
        WindowItems::saveScreenshot(window, "profile-app-160");
        // The first call returns to the home tab, the second brings back its menu, where the next
        // tap needs newReservation.
        app->selectTab(0);
        app->selectTab(0);
        QVERIFY(tapNamed(window, "newReservation"));
        form = qobject_cast<NewReservationView*>(home->activeView());
        QVERIFY(form);
        // Nothing was typed into this form, so the text can only come from what the earlier search
        // left behind.
        QCOMPARE(form->velmoraInput()->text(), QStringLiteral("L777"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_MAIN(TestSearchFormApp)
#include "tst_searchform_app.moc"
