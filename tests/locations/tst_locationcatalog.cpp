// The location presenters: title-casing, the entries of a list screen, allowed codes, the
// "locations" request and its outcomes, and the look-ups by code.

#include "config/AppConfig.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/LocationViewPresentor.h"
#include "viewpresentors/PickLocationViewPresentor.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A Locs list from Loc attribute texts, e.g. {"Code=\"DEN\" Name=\"DENVER\""}.
QList<XmlElement> locs(const QStringList& records)
{
    // Wraps the records in one Locs root, so the result is a list of one element whose children
    // are the Loc records. With no records it is still one element, only without children.
    QString text = QStringLiteral("<Locs>");
    // The record goes in as raw attribute text, so a value with an ampersand, a quote or an angle
    // bracket must come already escaped.
    for (const QString& r : records)
        text += QStringLiteral("<Loc %1/>").arg(r);
    return {XmlElement::parse(text + QStringLiteral("</Locs>"))};
}

// A deal's Locations list from code texts.
QList<XmlElement> dealLocations(const QStringList& codes)
{
    // Unlike locs(), the code is the text of each Loc and not an attribute, and it is escaped
    // here, so a test can pass it as plain text.
    QString text = QStringLiteral("<Locations>");
    for (const QString& c : codes)
        text += QStringLiteral("<Loc>%1</Loc>").arg(c.toHtmlEscaped());
    return {XmlElement::parse(text + QStringLiteral("</Locations>"))};
}

// The labels in the presenter's own order. A list that was never set and a list without entries
// both give an empty result, so tests that need the difference look at allLocations() itself.
QStringList labels(const PickLocationViewPresentor& p)
{
    QStringList out;
    for (const LocationEntry& e : p.allLocations().value_or(QList<LocationEntry>{}))
        out << e.label;
    return out;
}

// The Code of the element each entry carries, in entry order. This shows which of several records
// with the same value was kept, which the labels cannot tell.
QStringList codes(const PickLocationViewPresentor& p)
{
    QStringList out;
    for (const LocationEntry& e : p.allLocations().value_or(QList<LocationEntry>{}))
        out << e.xml.attribute("Code");
    return out;
}

// Two Loc records under a root with status "ok"; the "ok" row of request_data expects exactly
// these two to be held.
const QString kOkReply = QStringLiteral("<LocationsResponse status=\"ok\"><Locs><Loc Code=\"DEN\" Name=\"DENVER INTL AIRPORT\"/>"
                                        "<Loc Code=\"BOS\" Name=\"BOSTON LOGAN\"/></Locs></LocationsResponse>");

} // namespace

// Runs the presenters against a fake transport, so no test needs a server. The tests are
// independent: init() and cleanup() surround each one.
class TestLocationCatalog : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> m_fake;

private slots:
    // Qt Test calls this before every test function and again before every data row, so request
    // counts such as the 2 in request() hold for each row by itself.
    void init()
    {
        m_fake = FakeServiceTransport::install();
        // The reporter is one shared instance. An error left by the "malformed" row would
        // otherwise fail a later check that nothing was reported.
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        // The transport is set outside this object, so it is taken out here before the test gives
        // up its own reference to the fake.
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
    }

    // The rows fix these rules: the text is lowered, split at single spaces, and each word gets a
    // capital first letter. In a text of several words the stop words stay lower-case and "us"
    // becomes "US". "(DEN)" ends as "(den)" because its first character is a parenthesis, which
    // has no upper case.
    void titleCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("airport with code") << "DENVER INTL AIRPORT (DEN)" << "Denver Intl Airport (den)";
        QTest::newRow("leading stop word") << "THE WOODLANDS" << "the Woodlands";
        QTest::newRow("all stop words") << "A AN AND THE" << "a an and the";
        QTest::newRow("us inside") << "SALT LAKE CITY US" << "Salt Lake City US";
        // The special words count only among other words; alone, "US" and "THE" are treated like
        // any other word.
        QTest::newRow("one-word us") << "US" << "Us";
        QTest::newRow("one-word stop word") << "THE" << "The";
        QTest::newRow("one word") << "mIAMI" << "Miami";
        QTest::newRow("empty") << "" << "";
        // The split gives "san", "" and "jose", and joining them restores both spaces. Dropping
        // empty parts would shorten the text.
        QTest::newRow("two spaces keep an empty word") << "SAN  JOSE" << "San  Jose";
        QTest::newRow("leading and trailing space") << " DALLAS " << " Dallas ";
        QTest::newRow("only a space") << " " << " ";
        QTest::newRow("word after a hyphen stays lower") << "WINSTON-SALEM NC" << "Winston-salem Nc";
        // Without a space the whole text is one word, so only the F is raised.
        QTest::newRow("tab is no separator") << "FORT\tWORTH" << "Fort\tworth";
        QTest::newRow("non-ASCII letters") << "ÉCOLE MONTRÉAL" << "École Montréal";
        QTest::newRow("digit first") << "1ST AVE" << "1st Ave";
        QTest::newRow("us as part of a word") << "USA BUS" << "Usa Bus";
    }
    void titleCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PickLocationViewPresentor::toTitleCase(text), expected);
        // The same table is run on both presenters, so a change to the casing of one must hold for
        // the other.
        QCOMPARE(LocationViewPresentor::toTitleCase(text), expected);
    }

    // This step only raises the first letter and leaves the rest as it is: "dENVER" gives
    // "DENVER". The lowering that turns "mIAMI" into "Miami" is therefore not part of it.
    void titleCaseWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("rest unchanged") << "dENVER" << "DENVER";
        QTest::newRow("caseless first") << "(den)" << "(den)";
        QTest::newRow("one letter") << "x" << "X";
        // The first letter takes two UTF-16 units, so raising just the first QChar would leave it
        // unchanged. The literal is split before "ab" because a and b are hex digits and would be
        // read as part of the escape.
        QTest::newRow("supplementary letter") << QString::fromUtf8("\xF0\x90\x90\xA8" "ab") << QString::fromUtf8("\xF0\x90\x90\x80" "ab");
    }
    void titleCaseWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QCOMPARE(PickLocationViewPresentor::toTitleCaseWord(word), expected);
    }

    void specialWords()
    {
        // A list comparison, so the order of the words counts too.
        QCOMPARE(PickLocationViewPresentor::SPECIAL_WORDS, (QStringList{"and", "an", "a", "the"}));
    }

    // Before any list is set the optionals are empty, which is not the same as holding an empty
    // list, and the state is a null string until the first request.
    void constructorDefaults()
    {
        PickLocationViewPresentor pick;
        QCOMPARE(pick.nextAttribute(), QStringLiteral("CountryName"));
        QVERIFY(!pick.locationsData());
        QVERIFY(!pick.allLocations());
        QVERIFY(!pick.avilableLocations());
        QVERIFY(pick.state().isNull());
        LocationViewPresentor look;
        QVERIFY(!look.locationsData());
        QVERIFY(look.state().isNull());
    }

    // One entry per distinct value: the first location keeps it; empty values are left out;
    // labels sort by UTF-16 code unit (upper-case ASCII, then lower-case, then the rest).
    void entriesOfNames()
    {
        PickLocationViewPresentor p;
        // Has to come before setLocationsData(), which builds the entries from the attribute named
        // at that moment.
        p.setNextAttribute("Name");
        QSignalSpy loaded(&p, &PickLocationViewPresentor::locationsLoaded);
        const QList<XmlElement> list = locs({
            R"(Code="DEN" Name="DENVER INTL AIRPORT")",
            R"(Code="DEN2" Name="DENVER INTL AIRPORT")",
            R"(Code="DEN3" Name="Denver Intl Airport")",
            R"(Code="WDL" Name="THE WOODLANDS")",
            R"(Code="BOS" Name="BOSTON")",
            R"(Code="EMP" Name="")",
            R"(Code="NON")",
            R"(Code="ZUR" Name="ZÜRICH")",
            R"(Code="OSL" Name="ØSTERSUND")",
            R"(Code="ATL" Name="ATLANTA")",
        });
        p.setLocationsData(list);
        QCOMPARE(loaded.count(), 1); // inside the setter
        // Ten records give seven entries: DEN2 repeats the exact Name of DEN, EMP has an empty
        // Name and NON has none.
        QCOMPARE(labels(p).size(), 7);
        QCOMPARE(labels(p).mid(0, 2), (QStringList{"Atlanta", "Boston"}));
        // The two Denver labels compare equal; the first location's element is among them.
        QCOMPARE(labels(p).mid(2, 2), (QStringList{"Denver Intl Airport", "Denver Intl Airport"}));
        // Distinct means distinct in the raw value, not in the label, so DEN and DEN3 both stay
        // although they read the same. Their order is left open because equal labels have no order
        // between them.
        QVERIFY(codes(p).mid(2, 2).contains("DEN"));
        QVERIFY(codes(p).mid(2, 2).contains("DEN3"));
        QVERIFY(!codes(p).contains("DEN2"));
        // The first units decide: Z is 0x5A, t is 0x74 and Ø is 0xD8. A locale-aware sort would
        // order these differently.
        QCOMPARE(labels(p).mid(4), (QStringList{"Zürich", "the Woodlands", "Østersund"}));
        // The entry carries the element of the list itself, and the list is the one given.
        QVERIFY(p.allLocations()->first().xml == list.first().childAt(9));
        // Equality of elements means the same element, not the same content: in lookUpGivesACopy
        // an unedited copy compares unequal.
        QVERIFY(p.locationsData()->first() == list.first());
        // The same entries as variants, each a map with a "label" key.
        QCOMPARE(p.allLocationsList().size(), 7);
        QCOMPARE(p.allLocationsList().first().toMap().value("label").toString(), QStringLiteral("Atlanta"));
    }

    void codeUnitOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("upper before lower") << "Zoo" << "apple" << true;
        QTest::newRow("lower before non-ASCII") << "zoo" << "Ängelholm" << true;
        QTest::newRow("prefix first") << "San" << "San Jose" << true;
        // Both start with "San"; then a space, 0x20, meets f, 0x66.
        QTest::newRow("space before letters") << "San Jose" << "Sanford" << true;
        // A less-than used for sorting must be false for equal values.
        QTest::newRow("equal") << "Same" << "Same" << false;
        // A character outside the BMP starts with a surrogate, 0xD800 to 0xDBFF, so it sorts
        // before a BMP character above 0xDFFF although its code point is larger. Comparing code
        // points would give false here.
        QTest::newRow("surrogate after BMP private use") << QString::fromUtf8("\xF0\x9F\x98\x80") << QString::fromUtf8("\xEF\xBC\xA1") << true;
    }
    void codeUnitOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(PickLocationViewPresentor::labelLess(a, b), less);
    }

    void entriesOfCountries()
    {
        PickLocationViewPresentor p; // nextAttribute stays "CountryName"
        p.setLocationsData(locs({R"(Code="A" CountryName="UNITED STATES")", R"(Code="B" CountryName="CANADA")",
                                 R"(Code="C" CountryName="UNITED STATES")"}));
        QCOMPARE(labels(p), (QStringList{"Canada", "United States"}));
        // A and C share a country, and the entry keeps A, the first of them; B leads because
        // Canada sorts first.
        QCOMPARE(codes(p), (QStringList{"B", "A"}));
    }

    // The limited flag separates no limit at all from a limit with an empty list, which lets
    // nothing through. Codes must match exactly, without trimming or case folding.
    void allowedCodes_data()
    {
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QStringList>("allowed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no limit") << false << QStringList{} << QStringList{"BOS", "DEN", "MCO"};
        QTest::newRow("empty list allows none") << true << QStringList{} << QStringList{};
        QTest::newRow("some codes") << true << QStringList{"MCO", "DEN"} << QStringList{"DEN", "MCO"};
        QTest::newRow("unknown code ignored") << true << QStringList{"XXX", "BOS"} << QStringList{"BOS"};
        QTest::newRow("trailing space matches nothing") << true << QStringList{"DEN "} << QStringList{};
        QTest::newRow("case counts") << true << QStringList{"den"} << QStringList{};
    }
    void allowedCodes()
    {
        QFETCH(bool, limited);
        QFETCH(QStringList, allowed);
        QFETCH(QStringList, expected);
        PickLocationViewPresentor p;
        p.setNextAttribute("Name");
        if (limited)
            p.setAvilableLocations(dealLocations(allowed));
        p.setLocationsData(locs({R"(Code="MCO" Name="ORLANDO")", R"(Code="DEN" Name="DENVER")", R"(Code="BOS" Name="BOSTON")"}));
        QStringList got = codes(p);
        // Entries come in label order; sorting the codes leaves only the question of which ones
        // passed.
        got.sort();
        QCOMPARE(got, expected);
        QCOMPARE(p.allowedCodes().has_value(), limited);
    }

    // Codes spread over several Locations elements all count; none removes the limit.
    void allowedCodesAcrossElementsAndReset()
    {
        PickLocationViewPresentor p;
        p.setNextAttribute("Name");
        QList<XmlElement> deal = dealLocations({"MCO"});
        deal.append(dealLocations({"BOS"}));
        p.setAvilableLocations(deal);
        QCOMPARE(*p.allowedCodes(), (QSet<QString>{"MCO", "BOS"}));
        const QList<XmlElement> list = locs({R"(Code="MCO" Name="ORLANDO")", R"(Code="DEN" Name="DENVER")", R"(Code="BOS" Name="BOSTON")"});
        p.setLocationsData(list);
        QCOMPARE(codes(p), (QStringList{"BOS", "MCO"}));
        p.setAvilableLocations(std::nullopt);
        QVERIFY(!p.avilableLocations());
        // Read only while the list is set.
        QCOMPARE(codes(p), (QStringList{"BOS", "MCO"}));
        // A new attribute does not rebuild the entries either; they change at the next
        // setLocationsData().
        p.setNextAttribute("Code");
        QCOMPARE(codes(p), (QStringList{"BOS", "MCO"}));
        p.setLocationsData(list);
        // Now both changes show: DEN is back because the limit is gone, and the labels are the
        // title-cased codes.
        QCOMPARE(labels(p), (QStringList{"Bos", "Den", "Mco"}));
    }

    void emptyListStillLoads()
    {
        PickLocationViewPresentor p;
        QSignalSpy loaded(&p, &PickLocationViewPresentor::locationsLoaded);
        p.setLocationsData(locs({}));
        QCOMPARE(loaded.count(), 1);
        QVERIFY(p.allLocations().has_value());
        QVERIFY(p.allLocations()->isEmpty());
        // No element at all, where the call above gave one empty Locs. It still counts as a set
        // list and still sends the signal.
        p.setLocationsData({});
        QCOMPARE(loaded.count(), 2);
        QVERIFY(p.locationsData().has_value());
    }

    // The request and the four outcomes of its reply.
    void request_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("held"); // -1: no list, else the number of Loc records
        QTest::addColumn<bool>("reported");
        QTest::newRow("ok") << "reply" << kOkReply << "default" << 1 << 2 << false;
        // A good reply without Locs sets a list with no records, so held is 0 and not -1, and the
        // signal is sent.
        QTest::newRow("ok without Locs") << "reply" << "<r status=\"ok\"/>" << "default" << 1 << 0 << false;
        QTest::newRow("not ok") << "reply" << "<r status=\"error\"><error msg=\"down\"/></r>" << "default" << 0 << -1 << false;
        QTest::newRow("empty reply text") << "reply" << "" << "default" << 0 << -1 << false;
        // In this row and the next the state stays at "loading"; only the malformed reply is also
        // reported as an error.
        QTest::newRow("transport failure") << "fail" << "" << "loading" << 0 << -1 << false;
        QTest::newRow("malformed") << "reply" << "<r status=\"ok\"><Locs>" << "loading" << 0 << -1 << true;
    }
    void request()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, text);
        QFETCH(QString, state);
        QFETCH(int, events);
        QFETCH(int, held);
        QFETCH(bool, reported);
        if (outcome == "fail")
            m_fake->fail("locations");
        else
            m_fake->reply("locations", text);

        // Both presenters go through the same checks by way of their common base class. The answer
        // set on the fake above serves both requests.
        for (int which = 0; which < 2; ++which) {
            std::unique_ptr<LocationCatalogPresentor> p;
            if (which == 0)
                p = std::make_unique<PickLocationViewPresentor>();
            else
                p = std::make_unique<LocationViewPresentor>();
            // The spies are attached before the request, so the change to "loading" is counted as
            // well.
            QSignalSpy loaded(p.get(), &LocationCatalogPresentor::locationsLoaded);
            QSignalSpy states(p.get(), &BaseViewPresentor::stateChanged);
            // Without this, an error reported for the first presenter would satisfy the check for
            // the second.
            UncaughtErrorReporter::instance()->clear();
            p->loadAllLocations();
            QCOMPARE(p->state(), QStringLiteral("loading")); // nothing arrives inside the call
            QCOMPARE(loaded.count(), 0);
            // Where "loading" is the expected end state, the comparison below would pass at once,
            // before any reply had come. The fixed wait gives a reply time to arrive and show its
            // effects.
            QTest::qWait(50);
            QTRY_COMPARE(p->state(), state);
            QCOMPARE(loaded.count(), events);
            QCOMPARE(p->locationsData().has_value(), held >= 0);
            if (held >= 0)
                QCOMPARE(LocationCatalogPresentor::locElements(*p->locationsData()).size(), held);
            QCOMPARE(!UncaughtErrorReporter::instance()->reported().isEmpty(), reported);
            // One change to "loading", and a second one when the state goes on to "default".
            QCOMPARE(states.count(), state == "loading" ? 1 : 2);
        }
        QCOMPARE(m_fake->count("locations"), 2);
        QCOMPARE(m_fake->lastValues(), (QMap<QString, QString>{{"brand", AppConfig::BRAND}}));
    }

    // A reply to a presenter that has gone does nothing.
    void replyAfterPresenterGone()
    {
        // Keeps the reply back, so the presenter can be deleted between the request and its
        // answer.
        m_fake->hold("locations");
        auto* p = new PickLocationViewPresentor;
        p->loadAllLocations();
        delete p;
        QVERIFY(m_fake->deliverHeld("locations", kOkReply));
        // Runs the event loop, so that work queued by the delivery happens before the check.
        QTest::qWait(20);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void lookUps_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("first of two with the code") << "DEN" << "DENVER INTL AIRPORT";
        QTest::newRow("case counts") << "den" << "";
        QTest::newRow("whole text") << "DE" << "";
        // The first record has no Code attribute at all, yet the empty code finds the fourth one:
        // a missing Code is not taken for an empty one.
        QTest::newRow("empty code matches an empty Code") << "" << "EMPTY CODE";
        QTest::newRow("no Name attribute") << "NON" << "";
        QTest::newRow("unknown") << "XXX" << "";
    }
    void lookUps()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        LocationViewPresentor p;
        QSignalSpy loaded(&p, &LocationViewPresentor::locationsLoaded);
        p.setLocationsData(locs({R"(Name="NO CODE")", R"(Code="DEN" Name="DENVER INTL AIRPORT")", R"(Code="DEN" Name="SECOND")",
                                 R"(Code="" Name="EMPTY CODE")", R"(Code="NON")"}));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(p.getLocationNameByCode(code), name);
        const XmlElement loc = p.getLocationByCode(code);
        // NON is found although its name is empty. The name alone cannot tell this from an unknown
        // code; the element can, as it is null only for the latter.
        const bool found = code == "DEN" || code.isEmpty() || code == "NON";
        QCOMPARE(loc.isNull(), !found);
        if (found)
            QCOMPARE(loc.attribute("Name"), name);
    }

    void lookUpsBeforeAnyList()
    {
        LocationViewPresentor p;
        QCOMPARE(p.getLocationNameByCode("DEN"), QString());
        QVERIFY(p.getLocationByCode("DEN").isNull());
        QCOMPARE(m_fake->requests().size(), 0); // no request of their own
    }

    // The element returned is a copy: editing it leaves the list alone.
    void lookUpGivesACopy()
    {
        LocationViewPresentor p;
        const QList<XmlElement> list = locs({R"(Code="DEN" Name="DENVER")"});
        p.setLocationsData(list);
        XmlElement copy = p.getLocationByCode("DEN");
        // Checked before the edit, so the two differ as elements and not because of their content.
        QVERIFY(copy != list.first().childAt(0));
        copy.setAttribute("Name", "CHANGED");
        QCOMPARE(list.first().childAt(0).attribute("Name"), QStringLiteral("DENVER"));
        QCOMPARE(p.getLocationNameByCode("DEN"), QStringLiteral("DENVER"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestLocationCatalog)
#include "tst_locationcatalog.moc"
