// The Locations list and the location details against the sandbox service's locations,
// through the app's own signed client: list, search, no results, details, page view.

#include "LocationTestSupport.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "core/util/StaticStore.h"
#include "utils/AuthenticationUtil.h"
#include "views/AllLocationsView.h"
#include "views/NearbyDetailsView.h"

#include <QJsonObject>
#include <QSet>
#include <QtTest>

using namespace LocationTest;

// One sandbox process serves the whole run. The list is fetched twice, once directly and once
// through the app's screens, and the direct copy supplies the expected number of rows.
class TestLocationScreensSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QList<XmlElement> m_locs; // the sandbox's list, fetched directly

    // Counts the recorded hits that are page views with this screen name. Other hits are skipped,
    // so extra tracking does not disturb the totals.
    int pageViews(const QString& name) const
    {
        int n = 0;
        for (const QJsonValue& hit : m_sandbox.analyticsHits()) {
            const QJsonObject o = hit.toObject();
            const QJsonObject q = o.value("query").toObject();
            if (o.value("path").toString() == QLatin1String("/analytics/track") && q.value("t").toString() == QLatin1String("pageview")
                && q.value("dp").toString() == name)
                ++n;
        }
        return n;
    }

private slots:
    void initTestCase()
    {
        // The sandbox has to run before its settings can be applied, and they are applied after
        // load() so that they are the last values set. If a check here fails, QtTest runs none of
        // the tests.
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        Settings::load();
        SandboxSettings::apply(m_sandbox);
        const SandboxProcess::Reply reply = m_sandbox.call("locations", {{"brand", AppConfig::BRAND}});
        QCOMPARE(reply.status, 200);
        m_locs = reply.xml().children("Locs");
        QCOMPARE(m_locs.size(), 1);
        // Makes sure that the direct fetch returned a real list, since the row count is later
        // derived from it.
        QVERIFY(m_locs.first().childCount() > 50);
    }
    void cleanupTestCase() { Settings::reset(); }
    void init() { StaticStore::clear(); }

    void listSearchAndDetails()
    {
        // Starts the page view count from zero, so the 1 and 2 expected below belong to this test
        // alone.
        m_sandbox.clearAnalyticsHits();
        ScreenHarness h;
        auto* view = h.push<AllLocationsView>();
        // A real process answers here, so the wait is long and stretches with the time scale for
        // slow machines.
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("default"), 20000 * TestSupport::timeScale());
        // The list shows one row per distinct name, so the expected count is the size of a set and
        // not the number of Loc elements.
        QSet<QString> names;
        for (const XmlElement& loc : m_locs.first().children("Loc"))
            names.insert(loc.attribute("Name"));
        QCOMPARE(listCount(h), int(names.size()));
        QCOMPARE(rowLabels(h).first(), QStringLiteral("Anchorage Ted Stevens Intl Airport"));
        h.saveScreenshot("locations-sandbox-list-160");
        QTRY_COMPARE_WITH_TIMEOUT(pageViews("Locations"), 1, 10000 * TestSupport::timeScale());

        // "den" finds the two Denver locations by name and code.
        QTRY_VERIFY(searchInputFocused(h));
        type(h, "den");
        QCOMPARE(rowLabels(h), (QStringList{"Denver Downtown Union Station", "Denver Intl Airport"}));
        h.saveScreenshot("locations-sandbox-search-160");
        // A postal code, across the joining space after the country.
        clearSearch(h);
        type(h, "canada v6z");
        QCOMPARE(rowLabels(h), QStringList{"Vancouver Downtown Burrard St"});
        clearSearch(h);
        type(h, "qqq");
        QCOMPARE(listCount(h), 0);
        QVERIFY(shown(h, "noResultsFoundLabel"));
        h.saveScreenshot("locations-sandbox-no-results-160");
        clearSearch(h);
        type(h, "den");

        QVERIFY(tapRow(h, "Denver Intl Airport"));
        QVERIFY(h.active<NearbyDetailsView>());
        QCOMPARE(h.find("lblTitle")->property("text").toString(), QStringLiteral("DENVER INTL AIRPORT"));
        QCOMPARE(h.find("lblAddress")->property("text").toString(), QStringLiteral("24530 E 78th Ave\nDENVER, CO UNITED STATES 80249"));
        QCOMPARE(h.find("lblPhone")->property("text").toString(), QStringLiteral("(303) 555-0107"));
        h.saveScreenshot("locations-sandbox-details-160");
        // The list went into the store when it was left; coming back sends no request.
        QVERIFY(StaticStore::locationsData());
        QVERIFY(h.tap("backButton"));
        QVERIFY(h.active<AllLocationsView>());
        QCOMPARE(listCount(h), int(names.size()));
        // Coming back activates the list again and counts as a second page view, even though its
        // data came from the store.
        QTRY_COMPARE_WITH_TIMEOUT(pageViews("Locations"), 2, 10000 * TestSupport::timeScale());
    }

private:
    // Checks each pointer before using it, so QTRY_VERIFY can poll it even while the search box
    // does not exist yet.
    static bool searchInputFocused(const ScreenHarness& h)
    {
        auto* box = h.find<SearchInput>("searchBox");
        return box && box->searchInput() && box->searchInput()->hasActiveFocus();
    }
};

QTEST_MAIN(TestLocationScreensSandbox)
#include "tst_locationscreens_sandbox.moc"
