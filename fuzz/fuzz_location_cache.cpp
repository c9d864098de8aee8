// The location cache file "locations.xml" as a later start finds it, whatever it holds: the
// loader must take the list exactly when the strict model reads the file's bytes as a list
// holding a Loc; otherwise drop the file and ask the service, reporting a file it cannot read.
// Links: quorvel
#include "AppHarness.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const auto fake = AppHarness::fakeService();
    AppHarness::restart();
    {
        QFile f(AppHarness::cachePath());
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), QString());
    }
    fake->reply(QStringLiteral("getmobileappversion"), QStringLiteral("<r status=\"ok\" Version=\"1.0.12\"/>"));
    fake->hold(QStringLiteral("locations"));
    StaticLoader::loadAllLocations();
    AppHarness::settle();

    std::optional<QList<XmlElement>> strict;
    try {
        strict = XmlElement::parseList(XmlElement::decode(bytes));
    } catch (const XmlParseError&) {
    }
    const bool usable = strict && StaticLoader::holdsLocations(*strict);
    const QStringList reported = UncaughtErrorReporter::instance()->reported();
    const std::optional<QList<XmlElement>> stored = StaticStore::locationsData();
    const QString input = QString::fromUtf8(bytes);
    FUZZ_CHECK(stored.has_value() == usable, input);
    FUZZ_CHECK(fake->count(QStringLiteral("locations")) == (usable ? 0 : 1), input);
    FUZZ_CHECK(AppHarness::cacheBytes().has_value() == usable, input);
    FUZZ_CHECK(reported.size() == (strict ? 0 : 1), reported.join(u'\n') + u'\n' + input);
    if (usable)
        FUZZ_CHECK(AppHarness::equivalentLists(*stored, *strict), input);
    return 0;
}
