#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <exception>
#include <utility>

class QQmlEngine;

// Receives every error that escapes the app's own code. Each report is recorded, printed to
// standard error and announced. A report made while no alert shows them (before the
// "Exception occurred" alert listens, at start-up) is kept until an alert takes it.
class UncaughtErrorReporter : public QObject {
    Q_OBJECT
public:
    static UncaughtErrorReporter* instance();
    void report(const QString& message);
    QStringList reported() const { return m_reported; }
    void clear()
    {
        m_reported.clear();
        m_unshown.clear();
    }
    // From now on, while `shower` lives, the reports are shown as they are made; returns the
    // earlier reports that nothing has shown yet (each is handed out once).
    QStringList showFrom(QObject* shower);
    // The errors of `engine`'s QML (an exception thrown in a binding or a handler and not
    // caught) are reported; its warnings only go to standard error, as before.
    void watch(QQmlEngine* engine);

signals:
    void errorReported(const QString& message);

private:
    QStringList m_reported;
    QStringList m_unshown;
    QPointer<QObject> m_shower;
};

namespace ErrorGuard {

QString describe(std::exception_ptr error);

// Runs `f`; an exception it throws goes to the reporter instead of into the event loop.
template <class F>
void run(F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        UncaughtErrorReporter::instance()->report(describe(std::current_exception()));
    }
}

// A callable for connect(), timers and callbacks that runs `f` inside the guard.
template <class F>
auto wrap(F f)
{
    return [f = std::move(f)](auto&&... args) mutable { run([&] { f(std::forward<decltype(args)>(args)...); }); };
}

// Runs `f` from the event loop, after the caller has returned, while `context` lives.
template <class F>
void later(QObject* context, F f, int delayMs = 0)
{
    QTimer::singleShot(delayMs, context, wrap(std::move(f)));
}

} // namespace ErrorGuard
