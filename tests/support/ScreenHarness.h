#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <memory>

class NavigationData;
class QuorvelView;
class ViewNavigator;

// A window with one tab stack (the real TabStack.qml layout), offscreen, for screen tests.
//
//     ScreenHarness h;                                  // 320 x 480 at 160 dpi, Android
//     auto* view = h.push<NewReservationView>(data);    // or h.push("NewReservationView", data)
//     QCOMPARE(h.find<QQuickItem>("titleLabel")->property("text").toString(), "...");
//     h.tap("getVehiclesButton");                       // a click at the centre of a control
//     h.settle();                                       // events, deferred deletes, one frame
//     h.saveScreenshot("new_reservation");              // <build>/screenshots/new_reservation.png
//
// The harness sets the device seams (Device, DPIUtil) for its lifetime and restores them.
// Transitions are off unless Options::animate is set. Screens of a test's own can be pushed
// by a layout address ("file:///.../MyView.qml" or "qrc:/...").
class ScreenHarness {
public:
    struct Options {
        QSize size{320, 480};
        int dpi = 160;
        QString os = QStringLiteral("Android 14");
        bool animate = false;
    };

    // A phone at `dpi`: 320 x 480 at 160 dpi, in proportion at the others.
    static Options phone(int dpi);
    // The "dpi" column of a test's _data function with the two densities screens are pictured
    // at, 160 and 320 (rows named by them); the test reads it with QFETCH(int, dpi).
    static void addPhoneDensities();

    ScreenHarness();
    explicit ScreenHarness(const Options& options);
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    QQmlEngine* engine() const { return m_engine.get(); }
    QQuickWindow* window() const { return m_window.get(); }
    ViewNavigator* navigator() const { return m_navigator; }

    QuorvelView* push(const QString& screen, NavigationData* data = nullptr);
    template <class View>
    View* push(NavigationData* data = nullptr)
    {
        return qobject_cast<View*>(push(QString::fromLatin1(View::staticMetaObject.className()), data));
    }
    QuorvelView* activeView() const;
    template <class View>
    View* active() const
    {
        return qobject_cast<View*>(activeView());
    }

    // The first object of that objectName in the window (screens, open alerts), or null.
    QObject* find(const QString& objectName) const;
    template <class T>
    T* find(const QString& objectName) const
    {
        return qobject_cast<T*>(find(objectName));
    }
    // Every visible item with that objectName.
    QList<QQuickItem*> findAll(const QString& objectName) const;
    // A left click at the centre of the visible item of that objectName; false when there is none.
    bool tap(const QString& objectName);
    bool tap(QQuickItem* item);

    // Lets queued calls and deferred deletions happen, then draws one frame (items are polished).
    void settle(int ms = 0);

    QImage grab();
    // Saves a screenshot as <build>/screenshots/<name>.png and returns the path.
    QString saveScreenshot(const QString& name);

private:
    Options m_options;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    ViewNavigator* m_navigator = nullptr;
};
