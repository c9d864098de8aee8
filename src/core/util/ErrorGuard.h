#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <exception>
#include <utility>

// Receives every error that escapes the app's own code. Until the "Exception occurred"
// alert listens to it, a report is recorded and printed to standard error.
class UncaughtErrorReporter : public QObject {
    Q_OBJECT
public:
    static UncaughtErrorReporter* instance();
    void report(const QString& message);
    QStringList reported() const { return m_reported; }
    void clear() { m_reported.clear(); }

signals:
    void errorReported(const QString& message);

private:
    QStringList m_reported;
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
