// The upgrade option row through its real layout, with a fake service: the tick written into
// the option, the hidden check box of packages and of "NONE" options, the information
// request and panel, stale replies, the entity conversion.

#include "../controls/ControlsHarness.h"
#include "VehicleDetailsFixtures.h"
#include "components/CustomCheckBox.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/UpgradeOptionsItemRenderer.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace VehicleDetailsFixtures;

namespace {

// The text goes into the element as it stands, so values must already be quoted and escaped for
// XML.
XmlElement optionItem(const QString& attributes)
{
    return XmlElement::parse(QStringLiteral("<Item %1/>").arg(attributes));
}

// Every call parses a new element, so a tick written into one result does not show in another.
XmlElement gps() { return optionItem(QStringLiteral("Code=\"GPS\" Type=\"Equipment\" Category=\"Equipment\" Descr=\"Navigation System\" Amount=\"14.99\" Currency=\"USD\" UnitName=\"Day\"")); }

} // namespace

// Puts a row in a window and a fake in the place of the service, then hands the row options and
// watches the option, the check box, the panel and the requests. Each assignment of an option
// sends a request; a test either holds it, to choose when the reply comes, or sets the reply
// beforehand. The transport and the error reporter are shared by the whole process, so init() and
// cleanup() put them in order around every test.
class TestUpgradeOptionRow : public QObject {
    Q_OBJECT

    std::unique_ptr<ControlsHarness> h;
    std::shared_ptr<FakeServiceTransport> fake;

    UpgradeOptionsItemRenderer* makeRow()
    {
        return h->load<UpgradeOptionsItemRenderer>("UpgradeOptionsItemRenderer { width: 320 }");
    }
    // Looked up anew at each use; null if the part is missing or is not a check box.
    static CustomCheckBox* boxOf(UpgradeOptionsItemRenderer* row)
    {
        return qobject_cast<CustomCheckBox*>(ControlsHarness::child(row, "chbSelected"));
    }
    void tapItem(QQuickItem* item)
    {
        QTest::mouseClick(h->window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // The point is worked out once, before the press. The caption acts on the press and may change
    // the layout, and the release still has to land on the same spot.
    void pressItem(QQuickItem* item)
    {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(h->window.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(h->window.get(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        // Errors left by an earlier test would spoil the counts, such as the exact one expected
        // for a malformed reply. The fake is in place before a row can exist, as a row sends its
        // request as soon as it gets an option.
        UncaughtErrorReporter::instance()->clear();
        fake = FakeServiceTransport::install();
        h = std::make_unique<ControlsHarness>(320, 240);
    }
    void cleanup()
    {
        // The window and its rows go while the transport is still there; then the transport is
        // taken out, and the test's own reference to the fake is dropped last.
        h.reset();
        AuthenticationUtil::setTransport(nullptr);
        fake.reset();
    }

    void entityTable()
    {
        const auto& table = UpgradeOptionsItemRenderer::entityTable();
        // HTML 4 names 252 characters. The four that markup itself needs stay out of the table,
        // which leaves 248.
        QCOMPARE(table.size(), 248);
        for (const char* left : {"quot", "amp", "lt", "gt"})
            QVERIFY(!table.contains(QLatin1String(left)));
        QCOMPARE(table.value("nbsp"), 160);
        QCOMPARE(table.value("yuml"), 255);
        QCOMPARE(table.value("Omega"), 937);
        QCOMPARE(table.value("sigmaf"), 962);
        QCOMPARE(table.value("piv"), 982);
        QCOMPARE(table.value("alefsym"), 8501);
        QCOMPARE(table.value("sdot"), 8901);
        QCOMPARE(table.value("diams"), 9830);
        // Names are told apart by case: "Yuml" is 376 while "yuml" is 255, and a spelling such as
        // "EACUTE" is no name at all.
        QCOMPARE(table.value("Yuml"), 376);
        QCOMPARE(table.value("euro"), 8364);
        QVERIFY(!table.contains("EACUTE"));
        QVERIFY(!table.contains("apos"));
    }

    // A known name becomes a numeric reference, not the character itself, so the result is still
    // markup. Rows with equal columns show what must pass through untouched: the four basic names,
    // numeric references, unknown names and names with no semicolon.
    void convertEntities_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("no reference") << "Plain text, 100% & more" << "Plain text, 100% & more";
        QTest::newRow("nbsp euro amp") << "10&nbsp;&euro; &amp; up" << "10&#160;&#8364; &amp; up";
        QTest::newRow("each occurrence") << "&trade;&trade;" << "&#8482;&#8482;";
        QTest::newRow("exact case") << "&Eacute;&eacute;&EACUTE;" << "&#201;&#233;&EACUTE;";
        QTest::newRow("upper NBSP") << "a&NBSP;b" << "a&NBSP;b";
        QTest::newRow("apos") << "it&apos;s" << "it&apos;s";
        QTest::newRow("numeric") << "a&#160;b" << "a&#160;b";
        QTest::newRow("unterminated") << "a&nbsp b" << "a&nbsp b";
        QTest::newRow("four basic ones") << "&quot;&lt;&gt;&amp;" << "&quot;&lt;&gt;&amp;";
        // An unknown name is skipped without ending the search, so the known one after it is still
        // converted.
        QTest::newRow("unknown then known") << "&foo;&rsquo;" << "&foo;&#8217;";
        // The first ampersand starts no reference and is kept; the search goes on from the second,
        // which gives "&&#160;".
        QTest::newRow("ampersand run") << "&&nbsp;" << "&&#160;";
        QTest::newRow("empty name") << "&;" << "&;";
    }
    void convertEntities()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(UpgradeOptionsItemRenderer::convertEntities(in), out);
    }

    // Only the exact text "PerRental" is replaced. Other names, an empty one included, are shown
    // as they came.
    void unitText_data()
    {
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("per rental") << "PerRental" << "Rental";
        QTest::newRow("day") << "Day" << "Day";
        QTest::newRow("other case") << "perrental" << "perrental";
        QTest::newRow("none") << "" << "";
    }
    void unitText()
    {
        QFETCH(QString, unitName);
        QFETCH(QString, shown);
        QCOMPARE(UpgradeOptionsItemRenderer::unitTextOf(unitName), shown);
    }

    // Ticking writes "true", unticking "false"; an option never touched has no `selected`.
    void tickWritesTheOption()
    {
        // Holding the request keeps a reply from changing the check box between the taps.
        fake->hold("incrementaldetails");
        UpgradeOptionsItemRenderer* row = makeRow();
        // Copies of an element share their content: what the row writes into the option it was
        // given can be read here, although this one is const.
        const XmlElement option = gps();
        row->setOption(option);
        CustomCheckBox* box = boxOf(row);
        QVERIFY(box && box->isVisible());
        QVERIFY(!box->isSelected());
        QVERIFY(!option.hasAttribute("selected"));
        QCOMPARE(row->property("label").toString(), QStringLiteral("Navigation System"));
        QCOMPARE(row->priceText(), QStringLiteral("$14.99 / Day"));

        // The spy is in place before the first tap on the check box, so a tap leaking through to
        // the row would be counted.
        QSignalSpy rowTapped(row, &UpgradeOptionsItemRenderer::clicked);
        tapItem(box);
        QCOMPARE(option.attribute("selected"), QStringLiteral("true"));
        QVERIFY(box->isSelected());
        tapItem(box);
        QCOMPARE(option.attribute("selected"), QStringLiteral("false"));
        QVERIFY(!box->isSelected());
        // The check box keeps its taps from the list.
        QCOMPARE(rowTapped.count(), 0);
        // A tap elsewhere on the row selects it.
        tapItem(ControlsHarness::child(row, "optionLabel"));
        QCOMPARE(rowTapped.count(), 1);

        // Given again: shown unticked ("false"); given a ticked option: shown ticked.
        row->setOption(option);
        QVERIFY(!boxOf(row)->isSelected());
        // A separate element that is ticked before the row sees it, so the tick shown must have
        // been read from the option.
        XmlElement ticked = gps();
        ticked.setAttribute("selected", "true");
        row->setOption(ticked);
        QVERIFY(boxOf(row)->isSelected());
    }

    // One request per assignment, the same option again included.
    void requestPerAssignment()
    {
        fake->hold("incrementaldetails");
        UpgradeOptionsItemRenderer* row = makeRow();
        const XmlElement option = gps();
        row->setOption(option);
        // The same element again must send again, so the count is 2 and not 1.
        row->setOption(option);
        QCOMPARE(fake->count("incrementaldetails"), 2);
        const auto values = FakeServiceTransport::valuesOf(fake->lastRequest());
        QCOMPARE(values.value("brand"), QStringLiteral("Quorvel"));
        QCOMPARE(values.value("incremental_code"), QStringLiteral("GPS"));
        // No option: cleared, nothing sent.
        row->setData(QVariant());
        QCOMPARE(fake->count("incrementaldetails"), 2);
        QCOMPARE(row->property("label").toString(), QString());
    }

    // A package of coverages shows no check box; its choice stays as it is.
    void packageHidesTheBox()
    {
        fake->hold("incrementaldetails");
        UpgradeOptionsItemRenderer* row = makeRow();
        XmlElement package = optionItem("Code=\"PKG\" Type=\"Coverage\" Category=\"Package\" Descr=\"Premium Protection Package\" Amount=\"49.99\" UnitName=\"Day\"");
        package.setAttribute("selected", "true");
        row->setOption(package);
        QVERIFY(!boxOf(row)->isVisible());
        QVERIFY(!row->checkBoxVisible());
        // Called directly, as a hidden box cannot be tapped. Even so the value of the package must
        // not turn to "false".
        row->checkBoxChanged(false);
        QCOMPARE(package.attribute("selected"), QStringLiteral("true"));
        // Only the exact texts make a package.
        row->setOption(optionItem("Code=\"X\" Type=\"coverage\" Category=\"Package\""));
        QVERIFY(boxOf(row)->isVisible());
    }

    // The type in the reply hides the box when the whole word is "none" in any case. "Nonexistent"
    // merely starts with it and keeps the box.
    void informationReply_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("equipment") << "Equipment" << true;
        QTest::newRow("None") << "None" << false;
        QTest::newRow("NONE") << "NONE" << false;
        QTest::newRow("nOnE") << "nOnE" << false;
        QTest::newRow("Nonexistent") << "Nonexistent" << true;
    }
    void informationReply()
    {
        QFETCH(QString, type);
        QFETCH(bool, boxShown);
        // The reply is set before the option is given, as giving it sends the request.
        fake->reply("incrementaldetails", VehicleDetailsFixtures::informationReply("GPS", type, "<p>Maps&nbsp;of &euro; lands &amp; seas</p>"));
        UpgradeOptionsItemRenderer* row = makeRow();
        XmlElement option = gps();
        option.setAttribute("selected", "true");
        row->setOption(option);
        // Waiting for the text also makes the next check sound: by then the reply has been
        // handled. In the text nbsp becomes 160 and euro 8364, while amp stays.
        QTRY_COMPARE(row->informationText(), QStringLiteral("<p>Maps&#160;of &#8364; lands &amp; seas</p>"));
        QCOMPARE(boxOf(row)->isVisible(), boxShown);
        // Hiding the box must not take back a tick already stored in the option.
        QCOMPARE(option.attribute("selected"), QStringLiteral("true"));
    }

    void failedReplyChangesNothing()
    {
        fake->reply("incrementaldetails", failedReply());
        UpgradeOptionsItemRenderer* row = makeRow();
        row->setOption(gps());
        QTRY_COMPARE(fake->count("incrementaldetails"), 1);
        // A failed reply leaves nothing to wait for, so a short fixed time is given in which a
        // wrong change could appear.
        QTest::qWait(20);
        QCOMPARE(row->informationText(), QString());
        QVERIFY(boxOf(row)->isVisible());
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void malformedReplyIsReported()
    {
        // The elements are never closed, so parsing fails. That must reach the error reporter
        // exactly once and leave the text empty, unlike a well-formed failure, which is not
        // reported.
        fake->reply("incrementaldetails", "<Response status=\"ok\"><Incrementals>");
        UpgradeOptionsItemRenderer* row = makeRow();
        row->setOption(gps());
        QTRY_COMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        QCOMPARE(row->informationText(), QString());
    }

    // The toggle before the reply opens an empty panel; the text shows at the next opening.
    void panelToggle()
    {
        fake->hold("incrementaldetails");
        UpgradeOptionsItemRenderer* row = makeRow();
        row->setOption(gps());
        QQuickItem* caption = ControlsHarness::child(row, "detailsLabelplatepass1");
        QQuickItem* panel = ControlsHarness::child(row, "moreinfoIncremental");
        QVERIFY(caption && panel);
        QCOMPARE(caption->property("text").toString(), QStringLiteral("More Information"));
        QVERIFY(!panel->isVisible());

        // One list for both signals keeps their order, which two separate spies would not show.
        QStringList events;
        connect(row, &UpgradeOptionsItemRenderer::disableSelection, this, [&] { events << "disable"; });
        connect(row, &UpgradeOptionsItemRenderer::enableSelection, this, [&] { events << "enable"; });
        QSignalSpy rowTapped(row, &UpgradeOptionsItemRenderer::clicked);
        // "enableSelection" comes one frame after the change.
        row->togglePanel();
        // "disable" is sent within the call itself, so it is compared at once; "enable" needs the
        // event loop and is waited for.
        QCOMPARE(events, QStringList{"disable"});
        QTRY_COMPARE(events, (QStringList{"disable", "enable"}));
        row->togglePanel();
        QCOMPARE(row->currentState(), QStringLiteral("default"));
        // Pressed in the layout: the press opens the panel and does not select the row.
        pressItem(caption);
        // Three changes of the panel, two by call and one by press, with two signals each make
        // six. Waiting covers the "enable" of the second change as well, which may still be due.
        QTRY_COMPARE(events.size(), 6);
        QCOMPARE(rowTapped.count(), 0);
        QCOMPARE(row->currentState(), QStringLiteral("incrementalInfo"));
        QCOMPARE(caption->property("text").toString(), QStringLiteral("Less Information"));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->property("text").toString(), QString());

        // Answers the request held since the option was given, while the panel is open.
        QVERIFY(fake->deliverHeld("incrementaldetails", VehicleDetailsFixtures::informationReply("GPS", "Equipment", "<p>Voice&nbsp;guidance</p>")));
        QTRY_COMPARE(row->informationText(), QStringLiteral("<p>Voice&#160;guidance</p>"));
        // Arrived while open: shown at the next opening.
        QCOMPARE(row->panelText(), QString());
        // This press closes the panel and the one below opens it again; at that opening the text
        // that has arrived is taken over into the panel.
        pressItem(caption);
        QCOMPARE(row->currentState(), QStringLiteral("default"));
        QCOMPARE(caption->property("text").toString(), QStringLiteral("More Information"));
        QVERIFY(!panel->isVisible());
        pressItem(caption);
        QCOMPARE(row->panelText(), QStringLiteral("<p>Voice&#160;guidance</p>"));
        QVERIFY(panel->isVisible());
        QVERIFY(panel->height() > 10);
        h->screenshot(QStringLiteral("upgrade_option_row_open"));
    }

    // A row given another option starts closed and ignores the earlier option's reply.
    void reuseIgnoresStaleReply()
    {
        fake->hold("incrementaldetails");
        UpgradeOptionsItemRenderer* row = makeRow();
        row->setOption(optionItem("Code=\"PPASS\" Type=\"Equipment\" Category=\"Toll\" Descr=\"Toll Service\" Amount=\"11.99\" UnitName=\"Day\""));
        // Opened before the row is reused, so that the closed panel afterwards is due to the new
        // option.
        row->togglePanel();
        QVERIFY(row->panelOpen());
        const XmlElement second = gps();
        row->setOption(second);
        QVERIFY(!row->panelOpen());
        QCOMPARE(row->caption(), QStringLiteral("More Information"));
        // The first option's reply ("None", which would hide the box) arrives late.
        QVERIFY(fake->deliverHeld("incrementaldetails", VehicleDetailsFixtures::informationReply("PPASS", "None", "<p>toll</p>")));
        // A stale reply should have no effect, so time is given for a wrong one to show. The
        // second held request is answered afterwards and proves that the row still takes its own
        // reply.
        QTest::qWait(30);
        QCOMPARE(row->informationText(), QString());
        QVERIFY(row->checkBoxVisible());
        QVERIFY(fake->deliverHeld("incrementaldetails", VehicleDetailsFixtures::informationReply("GPS", "Equipment", "<p>maps</p>")));
        QTRY_COMPARE(row->informationText(), QStringLiteral("<p>maps</p>"));
        // A row that hid its box for one option shows it again for the next.
        row->setOption(optionItem("Code=\"PKG\" Type=\"Coverage\" Category=\"Package\""));
        QVERIFY(!row->checkBoxVisible());
        // Going back to an earlier option is a new assignment: the box returns, and the text
        // already received for that option is cleared until a new reply comes.
        row->setOption(second);
        QVERIFY(row->checkBoxVisible());
        QCOMPARE(row->informationText(), QString());
    }

    // A row destroyed with its request still out is not reached by the reply.
    void replyAfterRowIsGone()
    {
        fake->hold("incrementaldetails");
        // Made without the harness, so that the test owns the row and can delete it while the
        // request is held.
        auto* row = new UpgradeOptionsItemRenderer;
        row->setOption(gps());
        delete row;
        // The reply is of the kind that would hide the check box, so a handler that still ran
        // would be working on a deleted row.
        QVERIFY(fake->deliverHeld("incrementaldetails", VehicleDetailsFixtures::informationReply("GPS", "None", "x")));
        QTest::qWait(30);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_MAIN(TestUpgradeOptionRow)
#include "tst_upgradeoptionrow.moc"
