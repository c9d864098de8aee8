#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QQuickWindow;
class QScreen;

// The notification that the stage is about to turn: which orientation it leaves and which it
// turns to. A handler may cancel the turn (preventDefault) and may keep the notification from
// the handlers that would run after it (stopImmediatePropagation).
class StageOrientationEvent {
public:
    StageOrientationEvent(Qt::ScreenOrientation before, Qt::ScreenOrientation after)
        : m_before(before), m_after(after)
    {
    }
    Qt::ScreenOrientation beforeOrientation() const { return m_before; }
    Qt::ScreenOrientation afterOrientation() const { return m_after; }
    void preventDefault() { m_prevented = true; }
    bool isDefaultPrevented() const { return m_prevented; }
    void stopImmediatePropagation() { m_stopped = true; }
    bool isPropagationStopped() const { return m_stopped; }

private:
    Qt::ScreenOrientation m_before;
    Qt::ScreenOrientation m_after;
    bool m_prevented = false;
    bool m_stopped = false;
};

// The orientation of one window's stage. When the device turns (the window's screen reports a
// new orientation, or a test calls deviceTurned), the changing handlers run, highest priority
// first and, at equal priority, in the order they were added; unless one of them cancels the
// turn, the stage takes the new orientation and tells the window its content follows it.
class StageOrientation : public QObject {
    Q_OBJECT
    Q_PROPERTY(Qt::ScreenOrientation orientation READ orientation NOTIFY orientationChanged)
public:
    using Handler = std::function<void(StageOrientationEvent&)>;

    // The stage of a window, made on first use and owned by the window.
    static StageOrientation* of(QQuickWindow* window);

    // Whether the stage turns with the device at all (on by default).
    bool autoOrients() const { return m_autoOrients; }
    void setAutoOrients(bool on) { m_autoOrients = on; }

    Qt::ScreenOrientation orientation() const { return m_orientation; }

    // Adds a changing handler for `owner`; a handler the same owner added before is removed
    // first, so an owner never has two. A destroyed owner's handler no longer runs.
    void addChangingHandler(QObject* owner, int priority, Handler handler);
    void removeChangingHandler(QObject* owner);
    bool hasChangingHandler(const QObject* owner) const;

    // The device turned to `to`: returns true when the stage turned with it.
    bool deviceTurned(Qt::ScreenOrientation to);

    // The portrait lock of the application and its splash screen: keeps the notification
    // from every later handler, and cancels a turn to either landscape rotation.
    static void keepPortrait(StageOrientationEvent& event);
    static constexpr int PORTRAIT_LOCK_PRIORITY = 100;

signals:
    void orientationChanged();

private:
    explicit StageOrientation(QQuickWindow* window);
    void followScreen(QScreen* screen);

    struct Entry {
        QPointer<QObject> owner;
        int priority;
        Handler handler;
    };
    QPointer<QQuickWindow> m_window;
    QList<Entry> m_handlers;
    Qt::ScreenOrientation m_orientation = Qt::PortraitOrientation;
    bool m_autoOrients = true;
    QMetaObject::Connection m_screenConnection;
};
