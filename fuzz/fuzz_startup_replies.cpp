// The two replies of the start-up loads, read by StaticLoader: the app version and the
// location list. Given any text as both replies, the loader must keep exactly what the strict
// model reads there (the version of an "ok" reply; the Locs of an "ok" reply that holds a
// Loc), cache that list so that reading the cache gives the same list, keep nothing of a text
// the strict model refuses and report that text as an error.
// Links: quorvel
#include "AppHarness.h"

namespace {

void check(const QString& text)
{
    const auto fake = AppHarness::fakeService();
    AppHarness::restart();
    QFile::remove(AppHarness::cachePath());
    fake->reply(QStringLiteral("getmobileappversion"), text);
    fake->reply(QStringLiteral("locations"), text);
    StaticLoader::loadAllLocations();
    AppHarness::settle();

    const std::optional<XmlElement> strict = FuzzSupport::strictParse(text);
    const bool ok = strict && strict->attribute(QStringLiteral("status")) == QLatin1String("ok");
    const QStringList reported = UncaughtErrorReporter::instance()->reported();
    FUZZ_CHECK(fake->count(QStringLiteral("locations")) == 1, text);

    // Malformed replies are shown, well-formed ones never.
    if (!strict && !text.isEmpty())
        FUZZ_CHECK(reported.size() == 2 && reported.first().contains(QLatin1String("Malformed XML")), reported.join(u'\n'));
    else
        FUZZ_CHECK(reported.isEmpty(), reported.join(u'\n') + u'\n' + text);

    const std::optional<QString> version = StaticLoader::sitecoreAppVersion();
    FUZZ_CHECK(version.has_value() == ok, text);
    if (ok)
        FUZZ_CHECK(*version == strict->attribute(QStringLiteral("Version")), text);

    const QList<XmlElement> expected = ok ? strict->children(QStringLiteral("Locs")) : QList<XmlElement>();
    const bool kept = ok && StaticLoader::holdsLocations(expected);
    const std::optional<QList<XmlElement>> stored = StaticStore::locationsData();
    FUZZ_CHECK(stored.has_value() == kept, text);
    const std::optional<QByteArray> cache = AppHarness::cacheBytes();
    FUZZ_CHECK(cache.has_value() == kept, text);
    if (!kept)
        return;
    FUZZ_CHECK(AppHarness::equivalentLists(*stored, expected), text);
    // The cache file gives the same list at the next start.
    QList<XmlElement> again;
    try {
        again = XmlElement::parseList(XmlElement::decode(*cache));
    } catch (const XmlParseError& e) {
        FuzzSupport::fail("the cache file written does not parse", e.message() + u'\n' + QString::fromUtf8(*cache));
    }
    FUZZ_CHECK(AppHarness::equivalentLists(again, expected), QString::fromUtf8(*cache));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(FuzzSupport::replyText(FuzzSupport::bytes(data, size)));
    return 0;
}
