/*
 * Gathers error texts in one reporter, which records, prints and announces them, and holds them
 * back while no object is there to show them. Errors arrive from C++ through the guard templates,
 * which turn the exception into text with describe(), and from QML through the engine's warnings
 * signal.
 */
#include "platform/foundation/ErrorGuard.h"

#include "platform/xml/XmlElement.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>

UncaughtErrorReporter* UncaughtErrorReporter::instance()
{
    // Never deleted, so it can still be reached while other static objects are being destroyed.
    static UncaughtErrorReporter* reporter = new UncaughtErrorReporter;
    return reporter;
}

void UncaughtErrorReporter::report(const QString& message)
{
    m_reported.append(message);
    // The pointer clears itself when the shower dies, so later reports are kept again until the
    // next showFrom().
    if (!m_shower)
        m_unshown.append(message);
    std::fprintf(stderr, "Exception occurred: %s\n", qUtf8Printable(message));
    emit errorReported(message);
}

QStringList UncaughtErrorReporter::showFrom(QObject* shower)
{
    m_shower = shower;
    return std::exchange(m_unshown, {});
}

void UncaughtErrorReporter::watch(QQmlEngine* engine)
{
    // The mark on the engine stops a second call from connecting again, which would report each
    // error twice.
    if (!engine || engine->property("_errorsReported").toBool())
        return;
    engine->setProperty("_errorsReported", true);
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& messages) {
        // The engine hands its errors and warnings alike as warnings: an error is a thrown
        // exception ("TypeError: ...", "Error: ...") or a message of a graver kind.
        static const QRegularExpression thrown(QStringLiteral("^[A-Z][A-Za-z]*Error: "));
        for (const QQmlError& m : messages)
            if (m.messageType() == QtCriticalMsg || m.messageType() == QtFatalMsg || thrown.match(m.description()).hasMatch())
                report(m.toString());
    });
}

namespace ErrorGuard {

QString describe(std::exception_ptr error)
{
    // Rethrowing is the way to get at the type of the stored exception; `error` must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const xml::XmlParseError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& text) {
        return text;
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace ErrorGuard
