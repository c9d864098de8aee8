// The Deals screen against the sandbox service through the app's own signed client: the
// list, a search by city, the picker limited to a deal's locations, and the analytics.

#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "core/components/CustomTextInput.h"
#include "core/components/SearchInput.h"
#include "core/util/StaticStore.h"
#include "renderer/DealItemRenderer.h"
#include "viewpresentors/DealCollection.h"
#include "views/DealsView.h"
#include "views/LocationCollection.h"
#include "views/PickLocationView.h"

#include <QJsonObject>
#include <QSet>
#include <QtTest>

// Fetches the brand's deals and locations once, straight from the sandbox, works out from them
// what the Deals screen ought to show, then drives the screen and compares. The expected lists
// come from m_deals and m_locs, so no deal name or city is written into the test. The single test
// function is one run in a fixed order: full list, picture, search, picker, analytics. Each stage
// works on the screen as the one before left it.
class TestDealsSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QList<XmlElement> m_deals;
    QList<XmlElement> m_locs;

    int hits(const QString& path, const QString& key, const QString& value) const
    {
        int n = 0;
        for (const QJsonValue& hit : m_sandbox.analyticsHits()) {
            const QJsonObject o = hit.toObject();
            // A key the query lacks reads as an empty string, so an empty value would also count
            // the hits without that key.
            if (o.value("path").toString() == path && o.value("query").toObject().value(key).toString() == value)
                ++n;
        }
        return n;
    }

    // The query of the first beacon with that page name.
    QJsonObject beacon(const QString& pageName) const
    {
        for (const QJsonValue& hit : m_sandbox.analyticsHits()) {
            const QJsonObject q = hit.toObject().value("query").toObject();
            if (hit.toObject().value("path").toString() == QLatin1String("/analytics/beacon") && q.value("pageName").toString() == pageName)
                return q;
        }
        // With no match the result is an empty object: its values read as empty strings, so the
        // comparisons at the end fail instead of crashing.
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        Settings::load();
        SandboxSettings::apply(m_sandbox);
        m_deals = m_sandbox.call("getdeals", {{"brand", AppConfig::BRAND}}).xml().child("Specials").children("Special");
        // An empty list would let the comparison of shown against expected pass with nothing on
        // the screen.
        QVERIFY(m_deals.size() >= 3);
        m_locs = m_sandbox.call("locations", {{"brand", AppConfig::BRAND}}).xml().child("Locs").children("Loc");
        QVERIFY(m_locs.size() > 50);
    }
    void cleanupTestCase() { Settings::reset(); }

    void dealsSearchAndPicker()
    {
        StaticStore::clear();
        // The counts of exactly 1 at the end hold only if hits from before this screen are gone.
        m_sandbox.clearAnalyticsHits();
        ScreenHarness h;
        auto* view = h.push<DealsView>();
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("default"), 20000 * TestSupport::timeScale());
        QTRY_VERIFY_WITH_TIMEOUT(view->locationModel()->hasLocationsData(), 20000 * TestSupport::timeScale());
        QStringList expected;
        for (const XmlElement& d : m_deals)
            expected << d.attribute("Name");
        QStringList shown;
        for (const XmlElement& d : view->deals()->shown())
            shown << d.attribute("Name");
        QCOMPARE(shown, expected);
        // The pictures of the descriptions load from the sandbox over its own certificate,
        // inside the message: the top of the first row's message is the picture, not white.
        DealItemRenderer* row = nullptr;
        // The child items need not be in order of position, so the loop keeps the visible row with
        // the smallest y: of rows at 160, 0 and 80 it ends with the one at 0.
        const auto* content = h.find<QQuickItem>("dealsList")->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* child : content->childItems())
            if (auto* r = qobject_cast<DealItemRenderer*>(child); r && r->isVisible() && (!row || r->y() < row->y()))
                row = r;
        QVERIFY(row && row->messageDisplay());
        QQuickItem* message = row->messageDisplay();
        const QRect top = message->mapRectToScene(QRectF(0, 0, message->width(), 20)).toRect();
        auto coloured = [&] {
            const QImage shot = h.grab().copy(top);
            int n = 0;
            // Counts pixels darker than 235 on the 0 to 255 lightness scale, where white is 255. A
            // strip of 200 by 20 has 4000 pixels, so more than 3200 of them must be darker to pass
            // the 0.8 asked below.
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += shot.pixelColor(x, y).lightness() < 235;
            return shot.isNull() ? 0.0 : double(n) / (shot.width() * shot.height());
        };
        QTRY_VERIFY_WITH_TIMEOUT(coloured() > 0.8, 15000 * TestSupport::timeScale());
        h.settle(200);
        h.saveScreenshot("deals-sandbox-160");

        // A city: the deals that list a location in it.
        const QString city = m_locs.first().attribute("City");
        // A location counts when any of the listed attributes holds the city, so one whose address
        // names it is in even if its own City differs.
        QSet<QString> codes;
        for (const XmlElement& loc : m_locs)
            for (const char* a : {"Name", "Addr1", "Addr2", "City", "StateName", "CountryName", "Descr"})
                if (loc.attribute(a).toLower().contains(city.toLower()))
                    codes.insert(loc.attribute("Code"));
        QStringList atCity;
        for (const XmlElement& d : m_deals)
            for (const XmlElement& l : d.child("Locations").children("Loc"))
                if (std::any_of(codes.begin(), codes.end(), [&](const QString& c) { return l.text().contains(c); })) {
                    atCity << d.attribute("Name");
                    // One matching location is enough; going on would list the deal twice.
                    break;
                }
        h.find<SearchInput>("searchBox")->searchInput()->forceActiveFocus();
        for (const QChar c : city.toUpper())
            QTest::keyClick(h.window(), c.toLatin1());
        h.settle();
        shown.clear();
        for (const XmlElement& d : view->deals()->shown())
            shown << d.attribute("Name");
        QCOMPARE(shown, atCity);

        // The first deal shown opens the picker with only its locations.
        QVERIFY(!atCity.isEmpty());
        const XmlElement deal = view->deals()->at(0);
        QSet<QString> allowed, names;
        for (const XmlElement& l : deal.child("Locations").children("Loc"))
            allowed.insert(l.text());
        for (const XmlElement& loc : m_locs)
            if (allowed.contains(loc.attribute("Code")))
                names.insert(loc.attribute("Name"));
        // Without this, a picker that never filled would match a count of 0.
        QVERIFY(!names.isEmpty());
        view->showSelectedDeal(0);
        h.settle();
        auto* picker = h.active<PickLocationView>();
        QVERIFY(picker);
        QTRY_COMPARE_WITH_TIMEOUT(picker->locations()->count(), int(names.size()), 20000 * TestSupport::timeScale());
        // Hits may arrive after the screen has moved on, so both counts are polled. The wait ends
        // at the first reading of exactly 1; a count already at 2 runs into the timeout.
        QTRY_COMPARE_WITH_TIMEOUT(hits("/analytics/track", "dp", DealsView::PAGE_VIEW), 1, 10000 * TestSupport::timeScale());
        QTRY_COMPARE_WITH_TIMEOUT(hits("/analytics/beacon", "pageName", "qrn-m:specials:home"), 1, 10000 * TestSupport::timeScale());
        // The three values are the page name cut after its first, second and third part at the
        // colons.
        QCOMPARE(beacon("qrn-m:specials:home").value("prop1").toString(), QStringLiteral("qrn-m"));
        QCOMPARE(beacon("qrn-m:specials:home").value("prop2").toString(), QStringLiteral("qrn-m:specials"));
        QCOMPARE(beacon("qrn-m:specials:home").value("prop3").toString(), QStringLiteral("qrn-m:specials:home"));
    }
};

QTEST_MAIN(TestDealsSandbox)
#include "tst_deals_sandbox.moc"
