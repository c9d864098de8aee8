// The directions service's replies as the directions client reads them: any HTTP status and
// body becomes exactly one of a route, an ambiguity or an error; a route document holds a
// route, serialises and parses again to the same tree, and its shape gives finite points.
// The first byte picks the status and the shape format, the rest is the body.
// Links: quorvel
#include "FuzzSupport.h"

#include "platform/directions/RouteDocument.h"

#include <cmath>

namespace {

void check(int status, const QByteArray& body, const QString& shapeFormat)
{
    RouteDocument::Options options;
    options.shapeFormat = shapeFormat;
    const RouteDocument::Conversion result =
        RouteDocument::convert(status, body, options, QStringLiteral("https://directions.invalid/root"),
                               QStringLiteral("key"), 160);
    const QString detail = QString::number(status) + u' ' + QString::fromUtf8(body);
    switch (result.kind) {
    case RouteDocument::Kind::Route: {
        FUZZ_CHECK(!result.document.isNull() && !result.document.child(QStringLiteral("route")).isNull(), detail);
        const QString written = result.document.toXmlString();
        const std::optional<XmlElement> again = FuzzSupport::strictParse(written);
        FUZZ_CHECK(again && again->isEquivalent(result.document),
                   detail + QStringLiteral("\n--- written:\n") + written + QStringLiteral("\n--- read again:\n")
                       + (again ? again->toXmlString() : QString()));
        for (const QPointF& p : RouteDocument::shapePoints(result.document))
            FUZZ_CHECK(std::isfinite(p.x()) && std::isfinite(p.y()), detail);
        break;
    }
    case RouteDocument::Kind::Ambiguity:
        FUZZ_CHECK(!result.document.isNull() && result.document.name() == QLatin1String("ambiguities"), detail);
        break;
    case RouteDocument::Kind::Error:
        FUZZ_CHECK(!result.message.isEmpty(), detail);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int statuses[] = {200, 200, 200, 400, 404, 500};
    const int status = statuses[data[0] % 6];
    const QString format = (data[0] & 0x80) ? QStringLiteral("cmp6") : QStringLiteral("raw");
    check(status, FuzzSupport::bytes(data + 1, size - 1), format);
    return 0;
}
