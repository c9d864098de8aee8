#pragma once

#include "platform/xml/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

// Shared helpers of the fuzz targets.
namespace FuzzSupport {

QByteArray bytes(const uint8_t* data, size_t size);

// Stops the run with a message; libFuzzer keeps the input that caused it.
[[noreturn]] void fail(const char* what, const QString& detail = QString());

// A QCoreApplication for targets whose code needs one (timers, signals across threads).
void ensureApplication();

// The reply text that the service client hands to the readers for a reply body: decoded as
// XML says, or, for bytes that are no valid text, as UTF-8 with replacement characters (the
// client refuses those; a reader must cope with any text all the same).
QString replyText(const QByteArray& body);

// What the strict XML model makes of a reply's bytes: the root, or nothing when the bytes are
// not one well-formed document.
std::optional<XmlElement> strictParse(const QByteArray& bytes);
std::optional<XmlElement> strictParse(const QString& text);

} // namespace FuzzSupport

#define FUZZ_CHECK(condition, detail)                                                            \
    do {                                                                                         \
        if (!(condition))                                                                        \
            FuzzSupport::fail(#condition, detail);                                               \
    } while (false)
