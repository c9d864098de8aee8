#pragma once

// The whole application, from its real layout, in an offscreen window, with the service
// answered by a fake transport, the device position by a fake source and the private storage
// in a temporary folder. Everything it sets is restored when it goes.
//
//     AppHarness h;                                    // 320 x 480, 160 dpi, Android
//     h.fake->reply("getmobileappversion", ...);      // before the application is built: Options::script
//     ViewNavigator* home = h.app->navigatorAt(0);
//     h.keyUp(Qt::Key_Back);
//     h.saveScreenshot("app_home_160");
#include "app/TestTabProject.h"
#include "core/app/ViewNavigator.h"
#include "utils/FakeServiceTransport.h"
#include "views/IReservationProcessView.h"
#include "views/QuorvelView.h"

#include <QGeoPositionInfoSource>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A position source that records what the manager asks of it.
class FakePositionSource : public QGeoPositionInfoSource {
    Q_OBJECT
public:
    explicit FakePositionSource(QObject* parent) : QGeoPositionInfoSource(parent) {}
    static inline FakePositionSource* last = nullptr;

    QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1; }
    Error error() const override { return NoError; }
    void startUpdates() override { ++starts; }
    void stopUpdates() override { ++stops; }
    void requestUpdate(int = 0) override {}
    // A new position, as the device would report it.
    void deliver(double latitude, double longitude);

    int starts = 0;
    int stops = 0;
};

// A booking step of the tests' own (layout qml/StepView.qml): returnToFirstStep records the
// call and pops the number of screens its data object holds under "popCount" (1 without).
class StepView : public QuorvelView, public IReservationProcessView {
    Q_OBJECT
public:
    using QuorvelView::QuorvelView;
    void returnToFirstStep() override;
    static inline int returns = 0;
};

class AppHarness {
public:
    struct Options {
        QSize size{320, 480};
        int dpi = 160;
        QString os = QStringLiteral("Android 14");
        // Runs on the fake transport before the application is built.
        std::function<void(FakeServiceTransport&)> script;
        // Runs between initialize and the first screens (TestTabProject::create).
        std::function<void(TestTabProject*)> beforeCompletion;
        // Waits for applicationComplete (false: returns before the event loop has run).
        bool complete = true;
    };

    AppHarness();
    explicit AppHarness(const Options& options);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // A layout of the tests' own (tests/app/qml/<name>.qml).
    static QString layout(const QString& name);
    static void registerTestTypes();

    std::shared_ptr<FakeServiceTransport> fake;
    QTemporaryDir data;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    TestTabProject* app = nullptr;

    ViewNavigator* tab(int index) const { return app->navigatorAt(index); }
    // Pushes a screen onto a tab's stack (a StepView with its pop count).
    QuorvelView* push(int tab, const QString& screen, int popCount = 1);

    // Sends a key to the window as the platform does; returns whether it was accepted.
    bool keyUp(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool keyDown(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The first shown item of that objectName in the window (alerts included), or null.
    QQuickItem* find(const QString& objectName) const;
    QList<QQuickItem*> openAlerts() const;
    bool tap(const QString& objectName);

    void settle(int ms = 0);
    QString saveScreenshot(const QString& name);

private:
    Options m_options;
};
