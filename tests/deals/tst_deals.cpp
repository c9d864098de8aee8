// The Deals screen, its presenter and its rows, through the real layout, with scripted
// replies of a fake transport.

#include "ScreenHarness.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/SearchInput.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/DealItemRenderer.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/DealCollection.h"
#include "viewpresentors/DealsPresentor.h"
#include "viewpresentors/PickLocationViewPresentor.h"
#include "views/DealsView.h"
#include "views/PickLocationView.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// Reads a file from the fixtures folder beside the tests and decodes it as UTF-8. A missing file
// ends the run through qFatal, so a test can't go on with an empty reply.
QString fixture(const QString& name)
{
    QFile f(TestSupport::sourceDir() + QStringLiteral("/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return QString::fromUtf8(f.readAll());
}

// The names in the order of deals.xml. Lists are compared with their order, and
// dealWithoutLocations picks index 3 of this list, so the fixture and this line have to change
// together.
const QStringList kAllDeals{"Weekend Special", "Airport Saver", "Florida Fun", "Everywhere Deal", "Empty Locations"};

QStringList names(const QList<XmlElement>& deals)
{
    QStringList out;
    for (const XmlElement& d : deals)
        out << d.attribute("Name");
    return out;
}

QStringList shownDeals(const DealsView* view) { return view->deals() ? names(view->deals()->shown()) : QStringList{"<none>"}; }

// The deal rows in view, top to bottom.
QList<DealItemRenderer*> rows(const ScreenHarness& h)
{
    QList<DealItemRenderer*> out;
    auto* list = h.find<QQuickItem>("dealsList");
    // A Qt Quick list parents its rows to its content item and not to itself, so the rows are
    // looked up there.
    const auto* flick = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* child : flick->childItems())
        if (auto* row = qobject_cast<DealItemRenderer*>(child); row && row->isVisible())
            out.append(row);
    // The order of child items need not follow their place on screen. Sorting by y makes first()
    // the top row, which the tests read and tap.
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return out;
}

// Replaces the text of the search box with real key events, so the input's own handling runs as it
// does for a user. Characters go through toLatin1(), which limits the text to Latin-1.
void search(ScreenHarness& h, const QString& text)
{
    auto* box = h.find<SearchInput>("searchBox");
    box->searchInput()->forceActiveFocus();
    // Select all and Backspace remove what an earlier call typed. Without them "fl" followed by
    // "denver" would search for "fldenver".
    QTest::keyClick(h.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(h.window(), Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClick(h.window(), c.toLatin1());
    h.settle();
}

bool shown(const ScreenHarness& h, const QString& name) { return !h.findAll(name).isEmpty(); }

} // namespace

class TestDeals : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> m_fake;

    // Pushes the screen and waits until its deals have arrived. It gives null if the push fails or
    // the state doesn't become "default" in time, so it is no use while "getdeals" is held: the
    // state stays "loading" then.
    DealsView* openDeals(ScreenHarness& h)
    {
        auto* view = h.push<DealsView>();
        if (view && !QTest::qWaitFor([view] { return view->currentState() == QLatin1String("default"); }))
            return nullptr;
        h.settle();
        return view;
    }

private slots:
    void init()
    {
        // The store is static and outlives a test. Locations put there by tapHandsOnTheHolder
        // would otherwise also serve the tests that expect a request for them.
        StaticStore::clear();
        UncaughtErrorReporter::instance()->clear();
        m_fake = FakeServiceTransport::install();
        // The usual replies. A test calls reply, fail or hold for the same function name to get
        // another outcome.
        m_fake->reply("getdeals", fixture("deals.xml"));
        m_fake->reply("locations", fixture("locations.xml"));
    }
    void cleanup()
    {
        // The transport is taken out before the test lets go of it. The next init installs a new
        // one, so request counts and held replies start from nothing.
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        StaticStore::clear();
    }

    // The presenter: "loading", then every Special in reply order, the same collection in
    // both properties, then "default".
    void presenterReadsTheReply()
    {
        DealsPresentor p;
        QVERIFY(!p.deals());
        QVERIFY(!p.searchString());
        QVERIFY(p.matchingLocCodes().isEmpty());
        p.loadAllDeals();
        // Checked right after the call, before the event loop runs: the state has to change inside
        // loadAllDeals, while the reply comes later and needs the QTRY below.
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QCOMPARE(m_fake->lastRequest().functionName, QStringLiteral("getdeals"));
        // The whole map is compared, so a further parameter in the request would fail here too.
        QCOMPARE(m_fake->lastValues(), (QMap<QString, QString>{{"brand", AppConfig::BRAND}}));
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QVERIFY(p.deals());
        QCOMPARE(p.relevantDeals(), p.deals());
        QCOMPARE(names(p.deals()->source()), kAllDeals);
        QCOMPARE(names(p.deals()->shown()), kAllDeals);
    }

    // A reply not "ok" gives an empty list and no alert; no reply leaves "loading".
    void presenterFailures()
    {
        m_fake->reply("getdeals", "<Response status=\"error\"><error msg=\"down\"/></Response>");
        DealsPresentor p;
        p.loadAllDeals();
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QVERIFY(p.deals());
        // The collection exists and is empty, which differs from the null collection of the
        // unanswered request below.
        QCOMPARE(p.deals()->count(), 0);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());

        m_fake->fail("getdeals");
        DealsPresentor q;
        q.loadAllDeals();
        // The state is already "loading" here, so a polling check would pass at once. The fixed
        // wait gives a late change or a late alert time to show up.
        QTest::qWait(30);
        QCOMPARE(q.state(), QStringLiteral("loading"));
        QVERIFY(!q.deals());
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // The search of the screen over the fixture locations.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << "" << kAllDeals;
        QTest::newRow("two characters") << "de" << kAllDeals;
        QTest::newRow("white space only") << "     " << kAllDeals;
        // The length counts after trimming. These are six typed characters but two that matter,
        // too few to filter, so the full list stays.
        QTest::newRow("two characters in spaces") << "  or  " << kAllDeals;
        QTest::newRow("city") << "denver" << QStringList{"Weekend Special"};
        QTest::newRow("city, upper case") << "DENVER" << QStringList{"Weekend Special"};
        QTest::newRow("spaces around") << "  Denver " << QStringList{"Weekend Special"};
        QTest::newRow("description") << "shuttle" << QStringList{"Weekend Special"};
        // A typed text is matched against the locations, and their codes are then looked for
        // inside the codes of each deal. A location code MCO therefore also finds a deal that
        // lists XMCO1.
        QTest::newRow("state name") << "florida" << QStringList{"Airport Saver", "Florida Fun"}; // XMCO1 holds MCO
        QTest::newRow("country") << "united states" << QStringList{"Weekend Special", "Airport Saver", "Florida Fun"};
        QTest::newRow("no match") << "zzz" << QStringList{};
        // Postal code and location code aren't searched. A text found just there matches no
        // location, and the result is an empty list, not the full one.
        QTest::newRow("postal code") << "80249" << QStringList{};
        QTest::newRow("code only") << "yyz" << QStringList{};
        QTest::newRow("code also in a name") << "mco" << QStringList{};
        QTest::newRow("address") << "transportation" << QStringList{"Weekend Special"};
    }
    // The presenter keeps the text trimmed and in lower case: "  Denver " becomes "denver". Five
    // spaces become an empty string, which is still a set value, while a box in which nothing was
    // typed leaves the search string unset.
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        ScreenHarness h;
        auto* view = openDeals(h);
        QVERIFY(view);
        ::search(h, text);
        QCOMPARE(shownDeals(view), expected);
        // The list's own count is checked beside the collection, so the test also fails if the
        // filter doesn't reach the screen.
        QCOMPARE(h.find<QQuickItem>("dealsList")->property("count").toInt(), expected.size());
        // Nothing typed: no change, no search text.
        QCOMPARE(view->model()->searchString().value_or("<unset>"), text.isEmpty() ? "<unset>" : text.trimmed().toLower());
    }

    // The filter of the presenter alone: plain, case-sensitive containment of the codes.
    void filterFunction()
    {
        DealsPresentor p;
        // Two Locations groups with one code each, so that the last codes tried can show that the
        // filter looks beyond the first group.
        const XmlElement deal = XmlElement::parse("<Special><Locations><Loc>ABCD</Loc></Locations><Locations><Loc>X</Loc></Locations></Special>");
        QVERIFY(p.filterFunction(deal));
        // Two characters are too few to filter: the deal passes although no codes are set. With
        // the three of "abc" the codes decide, and an empty code list rejects it.
        p.setSearchString(QStringLiteral("ab"));
        QVERIFY(p.filterFunction(deal));
        p.setSearchString(QStringLiteral("abc"));
        QVERIFY(!p.filterFunction(deal)); // no codes match
        // "BC" lies inside "ABCD", so part of a code is enough. "bc" below fails because case
        // counts.
        p.setMatchingLocCodes({"BC"});
        QVERIFY(p.filterFunction(deal));
        p.setMatchingLocCodes({"bc"});
        QVERIFY(!p.filterFunction(deal));
        // One fitting code suffices: "Q" is found nowhere, "X" is found.
        p.setMatchingLocCodes({"Q", "X"});
        QVERIFY(p.filterFunction(deal)); // in the second Locations
        QVERIFY(!p.filterFunction(XmlElement::parse("<Special/>")));
    }

    // The list and its rows: the name as plain text, the description as HTML, the arrow;
    // the busy group while the deals are asked for.
    void listAndRows_data()
    {
        // Adds the rows of screen densities; listAndRows reads the density of its row from the
        // "dpi" column.
        ScreenHarness::addPhoneDensities();
    }
    void listAndRows()
    {
        QFETCH(int, dpi);
        ScreenHarness h(ScreenHarness::phone(dpi));
        // With the reply held, the screen stays in "loading" until deliverHeld, long enough to
        // check the busy group and take its picture. openDeals can't be used here, as it waits for
        // "default".
        m_fake->hold("getdeals");
        auto* view = h.push<DealsView>();
        QCOMPARE(view->title(), QStringLiteral("Deals"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        h.settle();
        QVERIFY(shown(h, "busyGroup"));
        h.saveScreenshot(QStringLiteral("deals-loading-%1").arg(dpi));
        QVERIFY(m_fake->deliverHeld("getdeals", fixture("deals.xml")));
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        QVERIFY(!shown(h, "busyGroup"));
        const QList<DealItemRenderer*> r = rows(h);
        // A list creates rows for what fits its height, so the number is a lower bound and not the
        // five deals of the fixture.
        QVERIFY(r.size() >= 3);
        QCOMPARE(r.first()->labelText(), QStringLiteral("Weekend Special"));
        QCOMPARE(r.first()->messageText(), QStringLiteral("<b>25% off</b> weekend rentals in Denver and Boston."));
        QCOMPARE(r.first()->getStyle("messageStyleName").toString(), QStringLiteral("dealsListMessage"));
        QVERIFY(r.first()->decoratorDisplay());
        QVERIFY(!r.first()->iconDisplay() || !r.first()->iconDisplay()->isVisible());
        // The arrow's path carries the density, so a row for 320 dpi has to take its image from
        // the dpi320 folder.
        QCOMPARE(r.first()->decorator().toString(), QStringLiteral("qrc:/skins/deals/dpi%1/dealArrow.png").arg(dpi));
        // The rows fill the width below the header group.
        auto* header = h.find<QQuickItem>("buttonGroup");
        QVERIFY(r.first()->mapToScene({0, 0}).y() >= header->mapToScene({0, header->height()}).y());
        QCOMPARE(r.first()->width(), h.find<QQuickItem>("dealsList")->width());
        h.saveScreenshot(QStringLiteral("deals-list-%1").arg(dpi));
        ::search(h, "florida");
        h.saveScreenshot(QStringLiteral("deals-search-%1").arg(dpi));
        QCOMPARE(rows(h).size(), 2);
    }

    // A deal's picture is drawn at the density's scale, as the row's texts are: its own size
    // (or its written one) is the 160-dpi size, so a banner is twice as wide at 320 dpi as at
    // 160, in a row twice as wide.
    void dealPictureFollowsTheDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("scale");
        QTest::newRow("160") << 160 << 1.0;
        QTest::newRow("240") << 240 << 1.5;
        QTest::newRow("320") << 320 << 2.0;
    }
    void dealPictureFollowsTheDensity()
    {
        QFETCH(int, dpi);
        QFETCH(double, scale);
        QTemporaryDir dir;
        QImage banner(120, 40, QImage::Format_RGB32);
        banner.fill(QColor(0x10, 0x60, 0xC0));
        const QString path = dir.filePath("banner.png");
        QVERIFY(banner.save(path));
        const QString descr = QStringLiteral("<p><img src=\"%1\"/></p>Save <b>10%</b> today.")
                                  .arg(QUrl::fromLocalFile(path).toString());
        m_fake->reply("getdeals", QStringLiteral("<Response status=\"ok\"><Specials><Special Code=\"B\" Name=\"Banner Deal\" "
                                                 "Descr=\"%1\"><Locations><Loc>DEN</Loc></Locations></Special>"
                                                 "</Specials></Response>")
                                      .arg(descr.toHtmlEscaped()));
        ScreenHarness h(ScreenHarness::phone(dpi));
        QVERIFY(openDeals(h));
        QList<DealItemRenderer*> r = rows(h);
        QCOMPARE(r.size(), 1);
        QQuickItem* message = r.first()->messageDisplay();
        QVERIFY(message);
        const QString size = QStringLiteral(" width=\"%1\" height=\"%2\"").arg(std::lround(120 * scale)).arg(std::lround(40 * scale));
        QTRY_VERIFY2(scale == 1 || message->property("text").toString().contains(size),
                     qPrintable(message->property("text").toString()));
        h.settle();
        // Drawn so: the banner's colour runs 120 x scale pixels along the message's first line
        // of pixels, 40 x scale down its left edge.
        const QRect area = message->mapRectToScene(QRectF(0, 0, message->width(), message->height())).toRect();
        const QImage shot = h.grab();
        const auto isBanner = [&](int x, int y) {
            const QColor c = shot.pixelColor(x, y);
            return qAbs(c.red() - 0x10) < 12 && qAbs(c.green() - 0x60) < 12 && qAbs(c.blue() - 0xC0) < 12;
        };
        int left = area.left();
        int top = area.top();
        while (top < area.bottom() && !isBanner(left + 2, top))
            ++top;
        while (left < area.right() && !isBanner(left, top + 2))
            ++left;
        int wide = 0, high = 0;
        while (isBanner(left + wide, top + 2))
            ++wide;
        while (isBanner(left + 2, top + high))
            ++high;
        QCOMPARE(wide, int(std::lround(120 * scale)));
        QCOMPARE(high, int(std::lround(40 * scale)));
        QVERIFY(message->height() > 40 * scale);
        h.saveScreenshot(QStringLiteral("deals-banner-%1").arg(dpi));
    }

    // A tap hands the picker the deal's Locations, noReservationView and the deal's code; the
    // picker then offers only the deal's locations.
    void tapHandsOnTheHolder()
    {
        // The store is filled before the screen exists, which is why no "locations" request may be
        // counted below.
        StaticStore::setLocationsData(XmlElement::parse(fixture("locations.xml")).children("Locs"));
        ScreenHarness h;
        auto* view = openDeals(h);
        QCOMPARE(m_fake->count("locations"), 0); // taken from the store
        // No search is active, so index 0 of the collection is also the top row that is tapped
        // next.
        const XmlElement weekend = view->deals()->at(0);
        QVERIFY(h.tap(rows(h).first()));
        h.settle();
        QCOMPARE(h.navigator()->length(), 2);
        QCOMPARE(h.navigator()->viewNameAt(1), QStringLiteral("PickLocationView"));
        auto* holder = qobject_cast<LocationHolder*>(h.navigator()->dataAt(1));
        QVERIFY(holder);
        QCOMPARE(holder->promoCode(), QStringLiteral("WKND25"));
        QVERIFY(holder->noReservationView());
        QCOMPARE(holder->availableLocations(), weekend.children("Locations"));
        // The holder carries the choice of locations but no chosen one; picking it is left to the
        // next screen.
        QVERIFY(!holder->has(LocationHolder::LOCATION));
        auto* picker = h.active<PickLocationView>();
        QVERIFY(picker);
        QTRY_COMPARE(picker->locations()->count(), 2);

        // Back on the deals: asked for again, the whole list.
        const int before = m_fake->count("getdeals");
        picker->goBack();
        h.settle();
        // The active view is looked up again instead of using the earlier pointer, which need not
        // have outlived the visit to the picker.
        auto* again = h.active<DealsView>();
        QVERIFY(again);
        QCOMPARE(m_fake->count("getdeals"), before + 1);
        QTRY_COMPARE(again->currentState(), QStringLiteral("default"));
        QCOMPARE(shownDeals(again), kAllDeals);
    }

    // A deal without Locations hands on an empty list.
    void dealWithoutLocations()
    {
        ScreenHarness h;
        auto* view = openDeals(h);
        // Index 3 counts from zero and is "Everywhere Deal".
        view->showSelectedDeal(3);
        h.settle();
        auto* holder = qobject_cast<LocationHolder*>(h.navigator()->dataAt(1));
        QVERIFY(holder);
        QCOMPARE(holder->promoCode(), QStringLiteral("ANY"));
        // The key has to be present though its list is empty, so that "no locations given" can be
        // told from "nothing handed on".
        QVERIFY(holder->has(LocationHolder::AVAILABLE_LOCATIONS));
        QVERIFY(holder->availableLocations().isEmpty());
        // A row that is not there opens nothing.
        h.navigator()->popView();
        h.settle();
        // Index 99 lies past the five deals. The picker was popped first, so a length of 1 shows
        // that nothing was pushed.
        h.active<DealsView>()->showSelectedDeal(99);
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
    }

    // Without a location list, a search of three or more characters leaves the list as it is;
    // before the deals arrive a search changes nothing shown.
    void searchWithoutLists()
    {
        m_fake->fail("locations");
        ScreenHarness h;
        auto* view = openDeals(h);
        ::search(h, "fl");
        QCOMPARE(shownDeals(view), kAllDeals);
        ::search(h, "denver");
        // "denver" is long enough to filter, but with no locations to match it against, the list
        // stays full. In the search test, where locations are loaded, a text without a match
        // empties it.
        QCOMPARE(shownDeals(view), kAllDeals);
        ::search(h, "de");
        QCOMPARE(shownDeals(view), kAllDeals);

        m_fake->hold("getdeals");
        m_fake->reply("locations", fixture("locations.xml"));
        ScreenHarness h2;
        auto* second = h2.push<DealsView>();
        // The locations must be there before the typing. Otherwise this half would repeat the case
        // above instead of testing a search that comes before the deals.
        QTRY_VERIFY(second->locationModel()->hasLocationsData());
        ::search(h2, "denver");
        QVERIFY(!second->deals());
        QVERIFY(m_fake->deliverHeld("getdeals", fixture("deals.xml")));
        QTRY_COMPARE(second->currentState(), QStringLiteral("default"));
        QCOMPARE(shownDeals(second), kAllDeals); // the new list shows all until the text changes
        ::search(h2, "denvers");
        // The changed text runs the filter again, now on the delivered deals, and "denvers"
        // matches no location.
        QCOMPARE(shownDeals(second), QStringList{});
    }

    // A change of tab makes a new presenter; a late reply of the earlier one does not reach
    // the screen. The back key does nothing.
    void tabChangeAndBackKey()
    {
        m_fake->hold("getdeals");
        ScreenHarness h;
        auto* view = h.push<DealsView>();
        // Kept just to compare addresses. It isn't dereferenced after the tab change, since the
        // first presenter may be gone by then.
        DealsPresentor* first = view->model();
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        QVERIFY(view->model() != first);
        QCOMPARE(m_fake->count("getdeals"), 2);
        // Two requests are held, and the first delivery answers the earlier one, which belongs to
        // the replaced presenter. The wait gives a wrong update time to appear before the state is
        // checked.
        QVERIFY(m_fake->deliverHeld("getdeals", fixture("deals.xml")));
        QTest::qWait(30);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(!view->deals());
        // A reply with another deal name shows that the list comes from the second request and not
        // from the late first one.
        QVERIFY(m_fake->deliverHeld("getdeals", "<Response status=\"ok\"><Specials><Special Name=\"Only\"/></Specials></Response>"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(shownDeals(view), QStringList{"Only"});
        view->goBack();
        h.settle();
        QCOMPARE(h.activeView(), view);
    }
};

// The macro creates the application object that the windows need. The .moc file is included
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestDeals)
#include "tst_deals.moc"
