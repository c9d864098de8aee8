// The Locations tab of the whole application against the sandbox service: its first screen
// lists the sandbox's locations, a search narrows them, a location's details show its
// address and phone, and reserving from it opens the search form in the same tab.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "app/Settings.h"
#include "app/TestTabProject.h"
#include "core/app/Device.h"
#include "core/app/GeolocationManager.h"
#include "core/app/ViewNavigator.h"
#include "core/sql/SQLManager.h"
#include "core/util/DPIUtil.h"
#include "core/util/ErrorGuard.h"
#include "core/util/StaticStore.h"
#include "core/web/StaticLoader.h"
#include "renderer/LocationItemRenderer.h"
#include "views/AllLocationsView.h"
#include "views/NearbyDetailsView.h"
#include "views/NewReservationView.h"
#include "views/QuorvelViewSkin.h"

#include <QDir>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class TestLocationsTab : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_data;

    static void collectRows(QQuickItem* item, QList<QQuickItem*>& out)
    {
        if (auto* row = qobject_cast<LocationItemRenderer*>(item); row && row->isVisible())
            out.append(row);
        for (QQuickItem* child : item->childItems())
            collectRows(child, out);
    }

    // The rows drawn in the window, top to bottom.
    static QList<QQuickItem*> visibleRows(QQuickItem* root)
    {
        QList<QQuickItem*> all;
        collectRows(root, all);
        QList<QQuickItem*> out;
        for (QQuickItem* row : all) {
            const qreal top = row->mapToScene(QPointF(0, 0)).y();
            if (top + row->height() > 0 && top < root->window()->height())
                out.append(row);
        }
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return out;
    }

    static void save(QQuickWindow* window, const QString& name)
    {
        const QString dir = qEnvironmentVariable("QUORVEL_BUILD_DIR") + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u'/' + name + QStringLiteral(".png"));
    }

    static void click(QQuickWindow* window, QQuickItem* item)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QCoreApplication::processEvents();
        window->grabWindow();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        Settings::load();
        m_sandbox.applyToSettings();
        Settings::setValue(QStringLiteral("data_dir"), m_data.path());
        // A returning customer: no consent pop-up over the home tab.
        SandboxApp::acceptPrivacyPolicy(m_sandbox);
    }
    void cleanupTestCase()
    {
        SQLManager::releaseInstance();
        StaticLoader::reset();
        StaticStore::clear();
        GeolocationManager::reset();
        Device::reset();
        DPIUtil::deviceType.clear();
        DPIUtil::dpi = 160;
        QuorvelViewSkin::resetImagesForTests();
        Settings::reset();
    }

    void locationsTab()
    {
        Device::setAppSize(320, 480);
        Device::setOsText(QStringLiteral("Android 14"));
        Device::setDpiClass(160);
        DPIUtil::deviceType = QStringLiteral("unset");
        DPIUtil::dpi = 0;
        QuorvelViewSkin::resetImagesForTests();
        GeolocationManager::setSourceFactory([](QObject*) { return nullptr; }); // a device without one
        UncaughtErrorReporter::instance()->clear();

        auto engine = TestSupport::createEngine();
        auto window = std::make_unique<QQuickWindow>();
        window->resize(320, 480);
        window->setColor(Qt::white);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        TestTabProject* app = TestTabProject::create(engine.get(), window.get(), {});
        QVERIFY(app);
        QTRY_VERIFY(app->isApplicationComplete());
        for (int i = 0; i < app->tabCount(); ++i)
            app->navigatorAt(i)->setTransitionDuration(0);

        app->selectTab(2);
        ViewNavigator* tab = app->navigatorAt(2);
        auto* list = qobject_cast<AllLocationsView*>(tab->activeView());
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->locations()->count() > 50, 20000);
        window->grabWindow();
        QVERIFY(visibleRows(list).size() >= 6);
        save(window.get(), "locations-app-tab-160");

        QTRY_VERIFY(list->searchBox()->searchInput()->hasActiveFocus());
        for (const char c : QByteArrayLiteral("orlando"))
            if (c)
                QTest::keyClick(window.get(), c);
        window->grabWindow();
        QCOMPARE(list->locations()->count(), 2);
        const QList<QQuickItem*> rows = visibleRows(list);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first()->property("labelText").toString(), QStringLiteral("Orlando International Drive"));
        save(window.get(), "locations-app-search-160");

        click(window.get(), rows.at(1));
        auto* details = qobject_cast<NearbyDetailsView*>(tab->activeView());
        QVERIFY(details);
        QCOMPARE(details->locationName(), QStringLiteral("ORLANDO INTL AIRPORT"));
        QCOMPARE(details->address(), QStringLiteral("1 Jeff Fuqua Blvd\nORLANDO, FL UNITED STATES 32827"));
        QCOMPARE(details->phone(), QStringLiteral("(407) 555-0143"));
        save(window.get(), "locations-app-details-160");

        details->reserve();
        QCoreApplication::processEvents();
        QCOMPARE(tab->length(), 3);
        QCOMPARE(tab->viewNameAt(2), QStringLiteral("NewReservationView"));
        auto* form = qobject_cast<NewReservationView*>(tab->activeView());
        QVERIFY(form);
        QCOMPARE(form->pickupLocationText(), QStringLiteral("ORLANDO INTL AIRPORT"));

        // Choosing the tab again returns it to the list.
        app->selectTab(0);
        app->selectTab(2);
        QCOMPARE(tab->length(), 1);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());

        delete app;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestLocationsTab)
#include "tst_locationstab.moc"
