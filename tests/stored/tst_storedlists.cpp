// The two stored-reservation lists and their deletable rows, through their real layouts,
// with the reservations database in a folder of the test's own and a fake service.

#include "FakeServiceFixture.h"
#include "StoredScreens.h"

#include "core/app/ReservationDetailsData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/SearchInput.h"
#include "platform/gesture/SwipeGesture.h"
#include "utils/FakeServiceTransport.h"
#include "utils/IcuDateFormat.h"
#include "views/AddExistingReservationView.h"
#include "views/LateOutcome.h"
#include "views/ModifyCancelReservationsView.h"
#include "views/ReservationDetailsView.h"
#include "views/StoredReservationsListView.h"


using namespace StoredFixtures;
using namespace StoredScreens;

// Screen tests that go through the real views: a test fills the database, builds a ScreenHarness,
// pushes a list view and then reads rows, texts and stored codes. The database has to be filled
// before the view is pushed, because the list is built from what the query finds then. Checks on
// the screen come after h.settle(), and results that arrive asynchronously are awaited with the
// QTRY macros.
class TestStoredLists : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    // Hands out the fake service in init() and is closed in cleanup(), so a test that fails
    // halfway is still followed by end().
    FakeServiceFixture m_env;

    // The rows are deliberately unsorted, so a list that sorted by code, name or place would show.
    // Two rows share MCO, XXX has no known location, and "Smith" is the beginning of "Smithers",
    // which gives the search two matches for one word. B2X alone has its own dates; the others
    // keep the defaults of res().
    static QList<Res> fourReservations()
    {
        Res b = res("B2X", "Smith", "TPA");
        b.pickupDate = "12/21/2026 01:05 PM";
        b.returnDate = "12/24/2026 10:00 AM";
        return {res("Z9K", "Lee", "MCO"), b, res("A1Q", "Smithers", "XXX"), res("C3S", "Ng", "MCO")};
    }

    // Pushes the view and waits until the list is built, which needs both the stored rows and the
    // locations. A test that holds the locations reply must call h.push itself, because this wait
    // could not end well.
    template <class View>
    View* openList(ScreenHarness& h)
    {
        auto* view = h.push<View>();
        // QTRY_COMPARE leaves the enclosing function with a plain return on failure, which does
        // not compile in a function that returns a pointer. The lambda gives it a void function to
        // leave; the failure is recorded and openList still returns the view.
        [&] { QTRY_COMPARE(view->currentState(), QStringLiteral("default")); }();
        h.settle();
        return view;
    }

    // Looks the field up afresh on each call, so callers need not keep a pointer across changes of
    // the screen. The result is null when the screen has no search box.
    CustomTextInput* searchField(const ScreenHarness& h)
    {
        auto* box = h.find<SearchInput>("searchBox");
        return box ? box->searchInput() : nullptr;
    }

private slots:
    // The expected texts contain English day and month names and lower-case am/pm, so the locale
    // is fixed instead of taken from the machine that runs the test.
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void init()
    {
        // Qt Test calls init() before each data row as well as before each plain test, so the
        // pointer is renewed here and holds or replies are set in the test body, after this line.
        fake = m_env.begin();
        // The details screen's refresh stays unanswered unless a test answers it.
        fake->hold("get");
    }
    void cleanup()
    {
        m_env.end();
    }

    // The unit scales the minimum distance: 40 pixels at unit 2.0 count as 20 at unit 1.0, and
    // both are too short. The direction must also be clear: 60 against 5 is a swipe, 60 against 40
    // is none, although it is long enough.
    void swipeRecognition_data()
    {
        QTest::addColumn<QPointF>("travel");
        QTest::addColumn<double>("unit");
        QTest::addColumn<int>("offsetX");
        QTest::addColumn<int>("offsetY");
        QTest::newRow("right") << QPointF(60, 5) << 1.0 << 1 << 0;
        QTest::newRow("left") << QPointF(-60, 5) << 1.0 << -1 << 0;
        QTest::newRow("down") << QPointF(3, 60) << 1.0 << 0 << 1;
        QTest::newRow("too short") << QPointF(20, 0) << 1.0 << 0 << 0;
        QTest::newRow("too short at 320 dpi") << QPointF(40, 0) << 2.0 << 0 << 0;
        QTest::newRow("diagonal") << QPointF(60, 40) << 1.0 << 0 << 0;
    }
    // The result is a sign on one axis, with the other at 0; a movement that is no swipe gives 0
    // on both. Rows receive the same pair in onSwipe, so (1, 0) there means a swipe to the right.
    void swipeRecognition()
    {
        QFETCH(QPointF, travel);
        QFETCH(double, unit);
        QFETCH(int, offsetX);
        QFETCH(int, offsetY);
        const SwipeGesture g = SwipeGesture::recognize(travel, unit);
        QCOMPARE(g.offsetX, offsetX);
        QCOMPARE(g.offsetY, offsetY);
    }

    void listShowsStoredRowsInTableOrder_data()
    {
        ScreenHarness::addPhoneDensities();
    }
    // Checks order, texts and layout together at the phone densities, since a row that fits at one
    // density can overflow at another.
    void listShowsStoredRowsInTableOrder()
    {
        QFETCH(int, dpi);
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h(ScreenHarness::phone(dpi));
        openList<MyReservationsView>(h);
        // A title is the location's name, a blank and the code in brackets. XXX has no name, so
        // its title keeps the blank in front, and the row is shown all the same.
        QCOMPARE(rowLabels(h), (QStringList{"Orlando International Airport (MCO)", "Tampa International Airport (TPA)",
                                            " (XXX)", "Orlando International Airport (MCO)"}));
        const auto shown = rows(h);
        // The pickup stands on the first line, the return and the code on the second. Stored
        // "12/21/2026 01:05 PM" becomes "Mon, December 21, 2026, 1:05 pm", without the leading
        // zero of the hour.
        QCOMPARE(shown.at(1)->messageText(),
                 QStringLiteral("Mon, December 21, 2026, 1:05 pm\nThu, December 24, 2026, 10:00 am, B2X"));
        QVERIFY(!shown.at(0)->deleteButtonVisible());
        QCOMPARE(text(h, "actionBarTitle"), QStringLiteral("My Reservations"));
        QVERIFY(!h.find<QQuickItem>("emptyListLabel")->isVisible());
        QVERIFY(!h.find<QQuickItem>("busyGroup")->isVisible());
        // The rows lie inside the list, one below the other, and the message is not cut.
        QVERIFY(shown.at(1)->y() >= shown.at(0)->y() + shown.at(0)->height());
        QVERIFY(shown.at(0)->messageDisplay()->property("truncated").toBool() == false);
        h.saveScreenshot(QStringLiteral("stored_my_reservations_%1").arg(dpi));
    }

    // A full-length confirmation number after the longest return date: the message wraps
    // inside the row instead of losing the number at its end.
    void longMessageWrapsWithinTheRow_data() { listShowsStoredRowsInTableOrder_data(); }
    void longMessageWrapsWithinTheRow()
    {
        // The second reservation is there so that the last check can show that a taller first row
        // pushes its neighbour down instead of overlapping it.
        QFETCH(int, dpi);
        storeLocations();
        Res r = res("K1234567", "Smith", "TPA");
        r.pickupDate = "12/22/2026 01:05 PM";
        r.returnDate = "09/30/2026 10:00 AM";
        storeRows({r, res("Z9K", "Lee", "MCO")});
        ScreenHarness h(ScreenHarness::phone(dpi));
        openList<MyReservationsView>(h);
        const auto shown = rows(h);
        QCOMPARE(shown.size(), 2);
        QQuickItem* message = shown.at(0)->messageDisplay();
        QVERIFY(shown.at(0)->messageText().endsWith(QStringLiteral(", K1234567")));
        // The displayed text must equal the full message. Without this, a text shortened by the
        // row itself would pass the truncated check below, because the item would then have
        // nothing left to cut.
        QCOMPARE(message->property("text").toString(), shown.at(0)->messageText());
        QVERIFY(!message->property("truncated").toBool());
        QVERIFY(message->property("contentWidth").toReal() <= message->width());
        // The message has one line break of its own, which makes two lines; a third line can come
        // only from wrapping. Fewer than three would mean that the sample is too short to test
        // anything.
        QVERIFY(message->property("lineCount").toInt() >= 3);
        QVERIFY(message->y() + message->height() <= shown.at(0)->height());
        QVERIFY(shown.at(1)->y() >= shown.at(0)->y() + shown.at(0)->height());
        h.saveScreenshot(QStringLiteral("stored_my_reservations_long_%1").arg(dpi));
    }

    void emptyTableShowsTheEmptyText()
    {
        storeLocations();
        // Opens the database without adding a row, so the query succeeds with an empty result and
        // the list reaches "default" instead of staying in "loading".
        openDatabase();
        ScreenHarness h;
        openList<MyReservationsView>(h);
        QVERIFY(rows(h).isEmpty());
        auto* label = h.find<QQuickItem>("emptyListLabel");
        QVERIFY(label->isVisible());
        QCOMPARE(label->property("text").toString(), StoredReservationsListView::NO_RESERVATIONS_TEXT);
        h.saveScreenshot("stored_my_reservations_empty");
    }

    // The list needs two answers, rows and locations. Here the rows come first and the locations
    // are held, so the busy state can be examined for as long as needed.
    void busyUntilTheLocationsArrive()
    {
        storeRows({res("A1Q")});
        fake->hold("locations");
        ScreenHarness h;
        auto* view = h.push<MyReservationsView>();
        // Waits until the query result is in. Otherwise "loading" could simply mean that the rows
        // had not been read yet, and the test would not show that the list also waits for
        // locations.
        QTRY_VERIFY(SQLManager::getInstance()->hasArrayCollection());
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(h.find<QQuickItem>("busyGroup")->isVisible());
        // An unfinished list must not look like an empty one: the empty text stays hidden until
        // the list is known.
        QVERIFY(!h.find<QQuickItem>("emptyListLabel")->isVisible());
        h.saveScreenshot("stored_my_reservations_loading");
        QVERIFY(fake->deliverHeld("locations", kLocationsReply));
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        QCOMPARE(rowLabels(h), QStringList{"Orlando International Airport (MCO)"});
        QVERIFY(!h.find<QQuickItem>("busyGroup")->isVisible());
    }

    void tapOpensTheDetails_data()
    {
        QTest::addColumn<bool>("modifyList");
        QTest::newRow("my reservations") << false;
        QTest::newRow("modify/cancel") << true;
    }
    // Both lists open the same details screen and differ in the isModifying entry they pass along,
    // so one body serves both.
    void tapOpensTheDetails()
    {
        QFETCH(bool, modifyList);
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        if (modifyList)
            openList<ModifyCancelReservationsView>(h);
        else
            openList<MyReservationsView>(h);
        QVERIFY(h.tap(rows(h).at(1)));
        h.settle();
        auto* details = h.active<ReservationDetailsView>();
        QVERIFY(details);
        auto* data = qobject_cast<ReservationDetailsData*>(details->navigationData());
        QVERIFY(data);
        QCOMPARE(data->reservation().attribute("ConfirmationNumber"), QStringLiteral("B2X"));
        // For My Reservations the key is absent, not stored as false; value() then gives an
        // invalid QVariant. Code that tests has("isModifying") depends on this difference.
        QCOMPARE(data->has("isModifying"), modifyList);
        QCOMPARE(data->value("isModifying"), modifyList ? QVariant(true) : QVariant());
        // Back on the list, it is built anew and the same row opens again.
        details->goBack();
        h.settle();
        // The rows are fetched again because the list was rebuilt on return; a row pointer taken
        // before the tap must not be used here.
        QTRY_COMPARE(rows(h).size(), 4);
        QVERIFY(h.tap(rows(h).at(0)));
        h.settle();
        QVERIFY(h.active<ReservationDetailsView>());
        QCOMPARE(h.active<ReservationDetailsView>()->detailsData()->reservation().attribute("ConfirmationNumber"),
                 QStringLiteral("Z9K"));
    }

    void addButtonOpensTheAddScreen()
    {
        storeLocations();
        openDatabase();
        ScreenHarness h;
        openList<MyReservationsView>(h);
        QVERIFY(h.tap("addReservation"));
        h.settle();
        QVERIFY(h.active<AddExistingReservationView>());
        // The add screen starts without data, unlike the details screen, which finds its
        // reservation in navigationData().
        QVERIFY(h.active<AddExistingReservationView>()->navigationData() == nullptr);
    }

    void rightSwipeRevealsDelete()
    {
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        openList<MyReservationsView>(h);
        auto* row = rows(h).at(0);
        // Width and padding are measured before the first drag. The width serves twice: the label
        // must be narrower while the button shows and return to exactly this value afterwards.
        const qreal labelWidth = row->labelDisplay()->width();
        const qreal padding = row->numberStyle("paddingRight");
        // A left swipe on a row whose button is hidden has no effect. It comes first so that the
        // following right swipe starts from a known state.
        drag(h.window(), row, -80, 0);
        h.settle();
        QVERIFY(!row->deleteButtonVisible());
        drag(h.window(), row, 80, 0);
        h.settle();
        QVERIFY(row->deleteButtonVisible());
        auto* button = h.find<QQuickItem>("deleteButton");
        QVERIFY(button);
        auto* shownButton = row->deleteButton();
        QVERIFY(shownButton->isVisible());
        QCOMPARE(shownButton->property("label").toString(), QStringLiteral("Delete"));
        // At the right edge, inside the padding; the texts end before it.
        QCOMPARE(shownButton->x() + shownButton->width(), row->width() - padding);
        QVERIFY(shownButton->width() > 0);
        QVERIFY(row->labelDisplay()->x() + row->labelDisplay()->width() <= shownButton->x());
        QVERIFY(row->messageDisplay()->x() + row->messageDisplay()->width() <= shownButton->x());
        // The label gives up room for the button instead of running beneath it.
        QVERIFY(row->labelDisplay()->width() < labelWidth);
        // The message's second line is cut short before the button, the first stays whole.
        const QStringList shownLines = row->messageDisplay()->property("text").toString().split('\n');
        // With the button shown the row shortens the text itself, line by line: the break is kept,
        // the pickup line stays complete and the return line ends in an ellipsis (0x2026).
        // messageText() still holds the full message, which the check after hiding relies on.
        QCOMPARE(shownLines.size(), 2);
        QCOMPARE(shownLines.at(0), QStringLiteral("Wed, March 5, 2014, 9:30 am"));
        QVERIFY(shownLines.at(1).endsWith(QChar(0x2026)));
        QVERIFY(row->messageDisplay()->property("contentWidth").toReal() <= row->messageDisplay()->width());
        QVERIFY(shownButton->y() >= 0 && shownButton->y() + shownButton->height() <= row->height());
        h.saveScreenshot("stored_row_delete_160");
        // Another row's swipe leaves this one as it is; a second right swipe hides it again.
        drag(h.window(), rows(h).at(1), 80, 0);
        h.settle();
        QVERIFY(row->deleteButtonVisible());
        QVERIFY(rows(h).at(1)->deleteButtonVisible());
        drag(h.window(), row, 80, 0);
        h.settle();
        QVERIFY(!row->deleteButtonVisible());
        // Hiding the button must undo everything: the label's width, the uncut message and the
        // decorator at the row's edge.
        QCOMPARE(row->labelDisplay()->width(), labelWidth);
        QCOMPARE(row->messageDisplay()->property("text").toString(), row->messageText());
        QVERIFY(row->decoratorDisplay() && row->decoratorDisplay()->isVisible());
    }

    // A title too long for its row cuts the location's name and keeps its code whole, with
    // the Delete button hidden and shown, at every density.
    void longTitleKeepsTheCode_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("160") << "160";
        QTest::newRow("240") << "240";
        QTest::newRow("320") << "320";
        QTest::newRow("tablet") << "tablet";
    }
    void longTitleKeepsTheCode()
    {
        QFETCH(QString, form);
        storeLocations();
        storeRows(fourReservations());
        // The phone forms use their row name as the density, "240" giving 240. "tablet" is not a
        // number, so it is given 160 here and gets its size and system below.
        ScreenHarness::Options options = ScreenHarness::phone(form == "tablet" ? 160 : form.toInt());
        if (form == "tablet") {
            // The tablet form: 768 x 1024 at 160 dpi with an iPad text (the 320-dpi sizes).
            options.size = QSize(768, 1024);
            options.os = QStringLiteral("iPad OS 17");
        }
        ScreenHarness h(options);
        openList<MyReservationsView>(h);
        auto* row = rows(h).at(0);
        QCOMPARE(row->labelText(), QStringLiteral("Orlando International Airport (MCO)"));
        // A failing QVERIFY inside the lambda leaves the lambda and not the test, so the failure
        // is recorded and the remaining steps still run. The label is read anew at each call,
        // because the swipes and resizes in between change its text.
        const auto check = [&] {
            QQuickItem* label = row->labelDisplay();
            const QString shown = label->property("text").toString();
            // The cut goes into the middle of the title, for example "Orlando Inter… (MCO)". An
            // ordinary elision at the end would lose the code, which is what tells two places with
            // similar names apart.
            QVERIFY2(shown.endsWith(QStringLiteral("\u2026 (MCO)")), qPrintable(shown));
            QVERIFY2(shown.startsWith(QStringLiteral("Orlando")), qPrintable(shown));
            QVERIFY(label->implicitWidth() <= label->width());
        };
        drag(h.window(), row, 80, 0);
        h.settle();
        QVERIFY(row->deleteButtonVisible());
        check();
        h.saveScreenshot(QStringLiteral("stored_row_title_cut_%1").arg(form));
        // Narrow enough that the name cannot show whole with the button hidden either.
        drag(h.window(), row, 80, 0);
        h.settle();
        QVERIFY(!row->deleteButtonVisible());
        // Integer arithmetic on the current width: a window 320 wide becomes 240 here and 480
        // after the doubling below, so it ends at one and a half times its first width. That
        // checks that the cut is worked out from the full title and not from the shortened one.
        h.window()->resize(h.window()->width() * 3 / 4, h.window()->height());
        h.settle();
        check();
        // A row grown wide again shows the whole title.
        h.window()->resize(h.window()->width() * 2, h.window()->height());
        h.settle();
        QCOMPARE(row->labelDisplay()->property("text").toString(), row->labelText());
    }

    void rowWithDeleteShowingDoesNotOpen()
    {
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        auto* view = openList<MyReservationsView>(h);
        auto* row = rows(h).at(0);
        // Calls the handler directly with the offsets of a right swipe; the drag itself is covered
        // by rightSwipeRevealsDelete.
        row->onSwipe(1, 0);
        h.settle();
        // Taps the label, away from the button. While Delete shows, such a tap must not open the
        // details, so the list stays the active view.
        QVERIFY(h.tap(row->labelDisplay()));
        h.settle();
        QCOMPARE(h.activeView(), view);
    }

    void deleteRemovesTheRowAndTheStoredReservation()
    {
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        auto* view = openList<MyReservationsView>(h);
        auto* row = rows(h).at(1);
        // Connected before the button shows, so a signal sent too early or twice would be counted
        // too.
        QSignalSpy deletes(row, &DeleteableItemRenderer::deleteSelected);
        row->onSwipe(1, 0);
        h.settle();
        QVERIFY(h.tap(row->deleteButton()));
        h.settle();
        QCOMPARE(deletes.size(), 1);
        // The button lies inside the row, so its tap could also be taken as a tap on the row; the
        // details must not open.
        QCOMPARE(h.activeView(), view);
        QTRY_COMPARE(rowLabels(h), (QStringList{"Orlando International Airport (MCO)", " (XXX)",
                                                "Orlando International Airport (MCO)"}));
        // Deleting from the list is local: the row goes from the database and nothing is sent to
        // the service. The locations were stored beforehand and caused no request either.
        QCOMPARE(fake->requests().size(), 0);
        QCOMPARE(storedCodes(), (QStringList{"Z9K", "A1Q", "C3S"}));
    }

    void deleteOfAnItemNotShownDeletesNothing()
    {
        storeLocations();
        storeRows({res("A1Q")});
        ScreenHarness h;
        auto* view = openList<MyReservationsView>(h);
        // Carries the same confirmation number as the shown row but is a different object. The
        // view must look for the item itself; a lookup by code would delete A1Q here.
        StoredReservationItem stranger("t", "m", element(res("A1Q")));
        DeleteableItemRendererEvent event(DeleteableItemRendererEvent::DELETE_SELECTED, true);
        // The item travels as a QObject pointer inside a QVariant. The cast to QObject* matters,
        // because the stored type is the one a reader has to ask for.
        event.setData(QVariant::fromValue(static_cast<QObject*>(&stranger)));
        view->deleteSelected(event);
        QCOMPARE(view->reservations()->count(), 1);
        QCOMPARE(storedCodes(), QStringList{"A1Q"});
    }

    // Blanks at the ends are dropped before counting, and fewer than two characters do not narrow
    // the list: "  b  " counts as one. From two on, the text is sought in the last name and the
    // number, in any case: "SMITH" finds Smith and Smithers, "2x" finds B2X. "q" is a single
    // character, so all four rows stay.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        const QStringList all{"Z9K", "B2X", "A1Q", "C3S"};
        QTest::newRow("one character") << "s" << all;
        QTest::newRow("one character with blanks") << "  b  " << all;
        QTest::newRow("last name, any case") << "SMITH" << QStringList{"B2X", "A1Q"};
        QTest::newRow("two letters between blanks") << "  ng " << QStringList{"C3S"};
        QTest::newRow("inside the number") << "2x" << QStringList{"B2X"};
        QTest::newRow("number or name") << "q" << all;
        QTest::newRow("found nowhere") << "zz" << QStringList{};
        QTest::newRow("empty") << "" << all;
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        auto* view = openList<ModifyCancelReservationsView>(h);
        type(searchField(h), typed);
        h.settle();
        QStringList shown;
        for (const StoredReservationItem* item : view->reservations()->items())
            shown << item->xml().attribute("ConfirmationNumber");
        QCOMPARE(shown, numbers);
        // Compares the rows on screen with the list behind them, so a narrowed list that the
        // screen failed to follow is noticed.
        QCOMPARE(rows(h).size(), numbers.size());
        QCOMPARE(h.find<QQuickItem>("emptyListLabel")->isVisible(), numbers.isEmpty());
        // A search without matches has its own text, different from the one for a table without
        // reservations.
        if (numbers.isEmpty())
            QCOMPARE(text(h, "emptyListLabel"), StoredReservationsListView::NO_MATCH_TEXT);
        // Without narrowing, the view shows the model's own list object and not a copy, so the
        // pointers are equal.
        if (numbers.size() == 4)
            QCOMPARE(view->reservations(), view->model()->reservations());
    }

    void searchScreenshot()
    {
        storeLocations();
        storeRows(fourReservations());
        for (int dpi : {160, 320}) {
            ScreenHarness h(ScreenHarness::phone(dpi));
            openList<ModifyCancelReservationsView>(h);
            QCOMPARE(text(h, "actionBarTitle"), ModifyCancelReservationsView::TITLE);
            // "smi" matches Smith and Smithers, which leaves two rows: one to show with its Delete
            // button and one without.
            type(searchField(h), "smi");
            h.settle();
            QCOMPARE(rows(h).size(), 2);
            rows(h).at(0)->onSwipe(1, 0);
            h.settle();
            h.saveScreenshot(QStringLiteral("stored_modify_cancel_%1").arg(dpi));
        }
    }

    void searchBeforeTheListIsBuiltChangesNothing()
    {
        storeRows(fourReservations());
        fake->hold("locations");
        ScreenHarness h;
        // Pushed directly instead of through openList, which would wait for a state that cannot
        // come while the locations are held.
        auto* view = h.push<ModifyCancelReservationsView>();
        h.settle();
        type(searchField(h), "smith");
        // There is no list object yet, not an empty one, so the search handler has to cope with
        // null.
        QVERIFY(!view->reservations());
        QVERIFY(fake->deliverHeld("locations", kLocationsReply));
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        // The text typed early is not applied later: "smith" would leave two rows, but all four
        // are shown.
        QCOMPARE(view->reservations()->count(), 4);
    }

    // A narrowed list is made anew from the full one at each change of the text, so a deletion
    // must reach both. Smith and Smithers match first; after B2X is deleted, "smith" shows 1,
    // "smi" still 1, and the empty search 3. Were B2X removed from the narrowed list alone, the
    // next key press would bring it back.
    void deleteWhileSearchingStaysDeleted()
    {
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        auto* view = openList<ModifyCancelReservationsView>(h);
        type(searchField(h), "smith");
        h.settle();
        QCOMPARE(rows(h).size(), 2);
        auto* row = rows(h).at(0);
        row->onSwipe(1, 0);
        h.settle();
        QVERIFY(h.tap(row->deleteButton()));
        h.settle();
        QCOMPARE(view->reservations()->count(), 1);
        type(searchField(h), "smi");
        QCOMPARE(view->reservations()->count(), 1);
        type(searchField(h), "");
        QCOMPARE(view->reservations()->count(), 3);
        QCOMPARE(storedCodes(), (QStringList{"Z9K", "A1Q", "C3S"}));
    }

    // A late outcome changes the table while the list shows it: the list is read again, and a
    // search that narrowed it narrows the new list.
    void aSearchKeepsNarrowingWhenTheTableIsReadAgain()
    {
        storeLocations();
        storeRows(fourReservations());
        ScreenHarness h;
        auto* view = openList<ModifyCancelReservationsView>(h);
        type(searchField(h), "smith");
        h.settle();
        QCOMPARE(view->reservations()->count(), 2);
        // Both numbers are copied now, because reading the table again replaces the list that
        // these items belong to.
        const QString gone = view->reservations()->at(0)->xml().attribute("ConfirmationNumber");
        const QString kept = view->reservations()->at(1)->xml().attribute("ConfirmationNumber");
        // The record needs just the code to select the row; its element may stay empty. The
        // removal goes past the view, which learns of it through rereadStoredLists().
        SQLManager::getInstance()->removeItem(ReservationRecord(XmlElement(), gone));
        LateOutcome::rereadStoredLists();
        // Waits for the full list to go from 4 to 3. Waiting for the narrowed count alone could
        // not tell a fresh list from the old one with an item taken out.
        QTRY_COMPARE(view->model()->reservations()->count(), 3);
        h.settle();
        QCOMPARE(view->reservations()->count(), 1);
        QCOMPARE(view->reservations()->at(0)->xml().attribute("ConfirmationNumber"), kept);
        QCOMPARE(rows(h).size(), 1);
        QVERIFY(!view->emptyTextVisible());
        type(searchField(h), "");
        QCOMPARE(view->reservations()->count(), 3);
    }

    void duplicateCodesAreDeletedTogether()
    {
        storeLocations();
        // Two rows share D1. The tap leaves the screen with 2 items and the database with E2
        // alone; once the list is built again, it shows 1.
        storeRows({res("D1"), res("E2"), res("D1")});
        ScreenHarness h;
        auto* view = openList<MyReservationsView>(h);
        auto* row = rows(h).at(0);
        row->onSwipe(1, 0);
        h.settle();
        QVERIFY(h.tap(row->deleteButton()));
        h.settle();
        // The list loses the tapped item only; the database both rows of the code.
        QCOMPARE(view->reservations()->count(), 2);
        QCOMPARE(storedCodes(), QStringList{"E2"});
        // Shown again, the list is built from the database.
        h.push<AddExistingReservationView>();
        h.activeView()->goBack();
        // The view is looked up through the harness at each step, since going back may build a new
        // one and the earlier pointer must not be relied on.
        QTRY_COMPARE(h.active<MyReservationsView>()->currentState(), QStringLiteral("default"));
        QTRY_COMPARE(h.active<MyReservationsView>()->reservations()->count(), 1);
    }
};

QTEST_MAIN(TestStoredLists)
#include "tst_storedlists.moc"
