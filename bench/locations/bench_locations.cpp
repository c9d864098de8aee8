// Filtering 10,000 locations per keystroke of a search. One iteration is one keystroke of a
// customer typing "san francisco" and deleting it again, so the filter sees every prefix.
//   bench_locations [--benchmark_...]
// The whole-screen case runs the real layout offscreen: the key goes to the search field,
// the list is filtered and rebuilt, and one frame is drawn.

#include "ScreenHarness.h"
#include "core/components/SearchInput.h"
#include "core/util/StaticStore.h"
#include "viewpresentors/PickLocationViewPresentor.h"
#include "views/AllLocationsView.h"
#include "views/LocationCollection.h"

#include <QGuiApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLocations = 10000;

QList<XmlElement> manyLocations()
{
    static const char* const cities[] = {"SAN FRANCISCO", "SAN DIEGO", "SANTA MONICA", "DENVER", "BOSTON", "ORLANDO",
                                         "TORONTO", "VANCOUVER", "CHICAGO", "NEW YORK", "LOS ANGELES", "SEATTLE",
                                         "MIAMI", "DALLAS", "HOUSTON", "ATLANTA", "PHOENIX", "MONTREAL", "CALGARY", "TAMPA"};
    static const char* const kinds[] = {"INTL AIRPORT", "DOWNTOWN", "UNION STATION", "NORTH", "SOUTH", "HOTEL DESK",
                                        "CONVENTION CENTER", "WEST"};
    XmlElement locs = XmlElement::create(QStringLiteral("Locs"));
    for (int i = 0; i < kLocations; ++i) {
        XmlElement loc = locs.appendChild(QStringLiteral("Loc"));
        const QString city = QString::fromLatin1(cities[i % 20]);
        loc.setAttribute(QStringLiteral("Code"), QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')));
        loc.setAttribute(QStringLiteral("Name"), QStringLiteral("%1 %2 %3").arg(city, QString::fromLatin1(kinds[(i / 20) % 8])).arg(i));
        loc.setAttribute(QStringLiteral("CountryName"), i % 5 == 0 ? QStringLiteral("CANADA") : QStringLiteral("UNITED STATES"));
        loc.setAttribute(QStringLiteral("City"), city);
        loc.setAttribute(QStringLiteral("ZIP"), QStringLiteral("%1").arg(10000 + (i * 37) % 89999));
    }
    return {locs};
}

QStringList keystrokes()
{
    const QString word = QStringLiteral("san francisco");
    QStringList texts;
    for (int i = 1; i <= word.size(); ++i)
        texts << word.left(i);
    for (int i = word.size() - 1; i >= 0; --i)
        texts << word.left(i);
    return texts;
}

void BM_FilterKeystroke(benchmark::State& state)
{
    PickLocationViewPresentor model;
    model.setNextAttribute(QStringLiteral("Name"));
    model.setLocationsData(manyLocations());
    LocationCollection collection(*model.allLocations());
    const QStringList texts = keystrokes();
    qsizetype i = 0;
    qint64 shown = 0;
    for (auto _ : state) {
        collection.setFilterText(texts.at(i++ % texts.size()));
        collection.applyFilter();
        shown += collection.count();
    }
    benchmark::DoNotOptimize(shown);
    state.counters["entries"] = collection.totalCount();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMicrosecond);

void BM_ScreenKeystroke(benchmark::State& state)
{
    StaticStore::setLocationsData(manyLocations());
    ScreenHarness h;
    auto* view = h.push<AllLocationsView>();
    CustomTextInput* field = view->searchBox()->searchInput();
    field->forceActiveFocus();
    const QString word = QStringLiteral("san francisco");
    int typed = 0;
    bool deleting = false;
    for (auto _ : state) {
        if (!deleting) {
            QTest::keyClick(h.window(), word.at(typed).toLatin1());
            deleting = ++typed == word.size();
        } else {
            QTest::keyClick(h.window(), Qt::Key_Backspace);
            deleting = --typed != 0;
        }
        h.window()->grabWindow(); // the frame that shows the new list
    }
    state.counters["entries"] = view->model()->allLocations()->size();
    StaticStore::clear();
}
BENCHMARK(BM_ScreenKeystroke)->Unit(benchmark::kMicrosecond);

// The same screen drawing a frame with no keystroke: what the keystroke case costs beyond it
// is the key, the filter and the rebuilt rows.
void BM_ScreenFrameOnly(benchmark::State& state)
{
    StaticStore::setLocationsData(manyLocations());
    ScreenHarness h;
    h.push<AllLocationsView>();
    for (auto _ : state) {
        h.window()->contentItem()->update();
        h.window()->grabWindow();
    }
    StaticStore::clear();
}
BENCHMARK(BM_ScreenFrameOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
