/*
 * Turns raw fuzzer input into the byte arrays, texts and trees the targets work on, and ends the
 * process when a check fails. Parse errors are absorbed here and become a fallback text or an
 * empty optional.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "\n*** fuzz check failed: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

void ensureApplication()
{
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never deleted, so later inputs find the same instance.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

QString replyText(const QByteArray& body)
{
    try {
        return XmlElement::decode(body);
    } catch (const XmlParseError&) {
        return QString::fromUtf8(body);
    }
}

std::optional<XmlElement> strictParse(const QString& text)
{
    try {
        return XmlElement::parse(text);
    } catch (const XmlParseError&) {
        return std::nullopt;
    }
}

std::optional<XmlElement> strictParse(const QByteArray& bytes)
{
    try {
        return XmlElement::parse(XmlElement::decode(bytes));
    } catch (const XmlParseError&) {
        return std::nullopt;
    }
}

} // namespace FuzzSupport
