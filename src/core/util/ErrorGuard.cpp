/*
 * Turns escaped exceptions into text and passes them on: ErrorGuard::run catches, describe finds
 * the message, and the reporter records, prints and signals it.
 */
#include "core/util/ErrorGuard.h"

#include "platform/xml/XmlElement.h"

#include <cstdio>
#include <stdexcept>

UncaughtErrorReporter* UncaughtErrorReporter::instance()
{
    // Created on first use and never deleted, so errors raised late in shutdown can still be
    // reported.
    static UncaughtErrorReporter* reporter = new UncaughtErrorReporter;
    return reporter;
}

void UncaughtErrorReporter::report(const QString& message)
{
    m_reported.append(message);
    std::fprintf(stderr, "Exception occurred: %s\n", qUtf8Printable(message));
    emit errorReported(message);
}

namespace ErrorGuard {

QString describe(std::exception_ptr error)
{
    // Rethrowing is how the type held by the pointer is recovered, so the matching handler can
    // read its message.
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
