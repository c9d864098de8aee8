// A customer's whole journey in the application against the sandbox, by taps on the real
// layouts: the home menu, the search form with a location from the picker and dates from the
// wheels, the rate shop, a vehicle type, an option ticked on the vehicle details, the driver's
// details, the booking, the confirmation with its number, the stored row, and back home to
// the stored reservations: the list, the reservation's details and a change of its options.
//
// Each step checks what the customer sees and takes a screenshot (journey-NN-*). A step whose
// screen does not open fails the walk there.

#include "TestSupport.h"
#include "../reservations/StoredRows.h"
#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "components/CustomAlertPopUp.h"
#include "components/CustomCheckBox.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/DateSpinner.h"
#include "core/components/DateTimeSelector.h"
#include "core/sql/SQLManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/xml/XmlElement.h"
#include "renderer/LocationItemRenderer.h"
#include "renderer/UpgradeOptionsItemRenderer.h"
#include "vehicleTypes/VehicleType.h"
#include "views/NewReservationVehicleDetailsView.h"
#include "views/NewReservationView.h"
#include "views/PickLocationView.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The screen's C++ class (its layout's type derives from it).
QString classOf(const QObject* object)
{
    // A null object gives a readable name, so a failed comparison or a failure message can still
    // be printed when no screen is active.
    if (!object)
        return QStringLiteral("<none>");
    const QMetaObject* meta = object->metaObject();
    // A layout's type carries a generated name such as HomeView_QMLTYPE_7, and the loop climbs
    // until a name without "_QML" is found, here HomeView. The superClass() test ends the climb at
    // the root class.
    while (meta->superClass() && QByteArrayView(meta->className()).contains("_QML"))
        meta = meta->superClass();
    return QString::fromLatin1(meta->className());
}

// Walks the tree with a parent ahead of its children. A hidden item is left out but its children
// are still visited and judged on their own, whereas collectShown and collectTexts stop at a
// hidden item.
void collectNamed(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    if (item->objectName() == name && WindowItems::isShown(item))
        out.append(item);
    for (QQuickItem* child : item->childItems())
        collectNamed(child, name, out);
}

// The shown items of that name inside one screen (covered screens keep theirs).
QList<QQuickItem*> shownIn(QQuickItem* screen, const QString& name)
{
    QList<QQuickItem*> out;
    // A null screen gives an empty list, so a lookup that found nothing can be passed straight in.
    if (screen)
        collectNamed(screen, name, out);
    return out;
}

// The first match in tree order, or null. press() turns that null into false, so tapping a missing
// name fails the caller's check and does not crash.
QQuickItem* firstIn(QQuickItem* screen, const QString& name)
{
    const QList<QQuickItem*> items = shownIn(screen, name);
    return items.isEmpty() ? nullptr : items.first();
}

// Finds items by C++ type instead of by name. The cast also matches layout types derived from T,
// and the children of a match are searched too.
template <class T>
void collectShown(QQuickItem* item, QList<T*>& out)
{
    if (!WindowItems::isShown(item))
        return;
    if (auto* t = qobject_cast<T*>(item))
        out.append(t);
    for (QQuickItem* child : item->childItems())
        collectShown(child, out);
}

// Every text the customer can read inside an item, in paint order.
void collectTexts(QQuickItem* item, QStringList& out)
{
    if (!WindowItems::isShown(item))
        return;
    // The text classes are private to Qt Quick, so they are recognised by class name. inherits()
    // accepts derived types as well.
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            out.append(text);
    }
    for (QQuickItem* child : item->childItems())
        collectTexts(child, out);
}

// Texts are joined by line breaks, so a search string without one can only match inside a single
// text, not across two neighbours. A null item gives an empty string.
QString textsOf(QQuickItem* item)
{
    QStringList out;
    if (item)
        collectTexts(item, out);
    return out.join(u'\n');
}

// The open alerts' texts, for messages of an unexpected alert.
QString alertTexts(QQuickWindow* window)
{
    QStringList out;
    // Pop-ups of other kinds, such as the date picker, are skipped. Each alert adds at least ": ",
    // so an empty result means that no alert is open, even if an alert had blank texts. The steps
    // below rely on this.
    for (QQuickItem* popUp : PopUpManager::popUps(window))
        if (auto* alert = qobject_cast<CustomAlertPopUp*>(popUp))
            out << alert->property("title").toString() + QStringLiteral(": ") + alert->property("content").toString()
                       + alert->property("msg").toString();
    return out.join(u'\n');
}

} // namespace

// One long test walks through the application, and the helpers act on the window and navigator
// that it stores in the members. The steps depend on each other: every screen is reached from the
// one before, and values read early, such as the location name and the option code, are compared
// again near the end.
class TestJourneySandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    // Holds the application's data for this run and is deleted with the test object. It starts
    // empty, which is why the test can expect exactly one stored reservation after booking.
    QTemporaryDir m_data;
    // Not owned. This and m_home are set from the SandboxApp local to the test and are valid only
    // while that object lives.
    QQuickWindow* m_window = nullptr;
    ViewNavigator* m_home = nullptr;
    int m_shot = 0;

    // Asked anew at each step, because navigation changes which screen is on top.
    QuorvelView* active() const { return m_home->activeView(); }

    void shot(const QString& name)
    {
        WindowItems::settle(m_window, 50);
        qInfo("%s", qPrintable(name));
        // The counter is raised first and padded to two digits, so the pictures sort in walking
        // order: the first is journey-01-home.
        WindowItems::saveScreenshot(m_window, QStringLiteral("journey-%1-%2").arg(++m_shot, 2, 10, QChar(u'0')).arg(name));
    }

    // Scrolls every list or scroller holding the item so that it shows, as a customer's
    // flick does, then taps it.
    bool press(QQuickItem* item)
    {
        if (!item)
            return false;
        // Goes from the innermost scroller outwards, so an item in a list inside a scrolling page
        // is brought into view in both.
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            auto* content = p->property("contentItem").value<QQuickItem*>();
            if (!content)
                continue;
            // Measured in the content's own coordinates, so the result does not depend on how far
            // the list is scrolled now.
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal origin = p->property("originY").toReal();
            // The largest valid scroll position. A list's content need not start at 0, hence the
            // origin, and qMax keeps the limit from falling below the origin when the content is
            // shorter than the viewport, as qBound needs.
            const qreal maxY = origin + qMax<qreal>(0, p->property("contentHeight").toReal() - p->height());
            // Centres the item, within the limits. With origin 0, a viewport of 600 and content of
            // 2000, an item 60 high at y 900 gives 900 + 30 - 300 = 630. At y 1900 the sum is
            // 1630, which is cut to 1400.
            const qreal target = qBound(origin, y + item->height() / 2 - p->height() / 2, maxY);
            p->setProperty("contentY", target);
            // Settles before the next outer scroller is measured or the item is tapped, since both
            // use the item's new position.
            WindowItems::settle(m_window);
        }
        return WindowItems::tap(m_window, item);
    }

    bool tapIn(QQuickItem* screen, const QString& name) { return press(firstIn(screen, name)); }

    // The keys go to the window, which passes them to the item with focus, so the focus must be in
    // place before the call. Only Latin-1 characters can be typed this way.
    void typeKeys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    // Types into a field of the active screen as a customer does: a tap, then the keys.
    void typeInto(const QString& name, const QString& text)
    {
        auto* field = qobject_cast<CustomTextInput*>(firstIn(active(), name));
        QVERIFY2(field, qPrintable(name));
        QVERIFY(press(field));
        // The focus lands on an item inside the field, not on the field itself, so its ancestor is
        // tested. Keys sent before that would go to whatever had the focus earlier.
        QTRY_VERIFY2_WITH_TIMEOUT(m_window->activeFocusItem() && field->isAncestorOf(m_window->activeFocusItem()), qPrintable(name),
                                  TestSupport::replyLimitMs());
        typeKeys(text);
        // Compares the whole text, so the field has to be empty before typing and must take each
        // key unchanged.
        QCOMPARE(field->text(), text);
    }

    // The screen a step opened; false (and the test failed) when another screen stays on top.
    bool reached(const QString& screen)
    {
        WindowItems::settle(m_window);
        // The macro leaves its function with a plain return, which a function returning bool can't
        // contain, so it runs in a lambda and the outcome is read from the test's state. That
        // state also covers earlier failures: a check that failed inside typeInto() makes the next
        // reached() return false and ends the walk.
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(classOf(active()), screen, TestSupport::replyLimitMs());
        }();
        return !QTest::currentTestFailed();
    }

    // Drags a wheel of the open date-time picker up by some rows, slowly, as a finger does.
    void turnWheel(DateTimeSelector* picker, const QString& wheel, int rows)
    {
        QQuickItem* tumbler = firstIn(picker, QStringLiteral("wheel_") + wheel);
        QVERIFY2(tumbler, qPrintable(wheel));
        const int before = tumbler->property("currentIndex").toInt();
        // Mouse events take window coordinates, so the wheel's centre is mapped to the scene.
        const QPoint start = tumbler->mapToScene(QPointF(tumbler->width() / 2, tumbler->height() / 2)).toPoint();
        // The height of a row as drawn: a row height of 40 at a scale of 1.5 is 60 pixels, so
        // turning 3 rows drags 180 pixels up.
        const qreal row = picker->dateControl()->rowHeight() * picker->spinnerScale();
        const QPoint end = start - QPoint(0, int(rows * row));
        QTest::mousePress(m_window, Qt::LeftButton, {}, start);
        // Each position is computed from the start, so rounding does not add up over the steps. A
        // drag of 180 pixels moves 9 pixels per step.
        for (int i = 1; i <= 20; ++i)
            QTest::mouseMove(m_window, start - QPoint(0, int(i * rows * row / 20)), 30);
        // Rests at the end point before the release. Letting go while still in motion would count
        // as a flick and spin the wheel further than asked.
        QTest::mouseMove(m_window, end, 200);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, end, 50);
        // The wheel may still be snapping to a row after the release, and its index is final only
        // once it stops.
        QTRY_VERIFY_WITH_TIMEOUT(!tumbler->property("moving").toBool(), TestSupport::replyLimitMs());
        // Proves only that the wheel moved, not by how many rows. The callers check the resulting
        // date.
        QVERIFY2(tumbler->property("currentIndex").toInt() != before, "the wheel did not turn");
        WindowItems::settle(m_window);
    }

    // The first open alert, or null when there is none. The test polls it while waiting for the
    // answer to the change.
    CustomAlertPopUp* openAlert() const
    {
        for (QQuickItem* popUp : PopUpManager::popUps(m_window))
            if (auto* alert = qobject_cast<CustomAlertPopUp*>(popUp))
                return alert;
        return nullptr;
    }

    // The option codes of the stored reservation of that number.
    static QStringList storedCodes(const QString& number)
    {
        // Reads and parses the rows again on each call, so it can be polled until a change has
        // been stored. An unknown number gives an empty list.
        QStringList codes;
        for (const ReservationRow& row : storedRows())
            if (row.code == number)
                for (const XmlElement& item : XmlElement::parse(row.reservation).child("Incrementals").children("Item"))
                    codes << item.attribute("Code");
        return codes;
    }

private slots:
    void initTestCase()
    {
        // The sandbox has to be running before the application is pointed at it, and both must be
        // done before a SandboxApp starts.
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void bookAndFindTheReservationAgain()
    {
        // The reporter is shared, so errors from before the walk are dropped. The check at the end
        // then covers this walk alone.
        UncaughtErrorReporter::instance()->clear();
        SandboxApp run;
        QVERIFY(run.start());
        TestTabProject* app = run.app;
        m_window = run.window.get();
        m_home = app->navigatorAt(0);

        // Home menu.
        QCOMPARE(classOf(active()), QStringLiteral("HomeView"));
        QTRY_VERIFY_WITH_TIMEOUT(firstIn(active(), "newReservation"), TestSupport::replyLimitMs());
        shot("home");

        // The search form.
        QVERIFY(tapIn(active(), "newReservation"));
        auto* form = qobject_cast<NewReservationView*>(active());
        QVERIFY2(form, qPrintable(classOf(active())));
        QVERIFY(textsOf(form).contains(NewReservationView::NEW_HEADER));
        // The label shows its prompt at first, which makes the name read after the picker a real
        // change.
        QCOMPARE(firstIn(form, "pickupLocationLabel")->property("text").toString(), NewReservationView::ENTER_LOCATION);
        // No session timer runs while the form is being filled. The rate shop step checks that it
        // exists by then.
        QVERIFY(!app->reservationTimer());
        shot("search-form");

        // The pick-up location from the picker.
        QVERIFY(tapIn(form, "pickupLocationLabel"));
        auto* picker = qobject_cast<PickLocationView*>(active());
        QVERIFY2(picker, qPrintable(classOf(active())));
        // The list fills after the picker has opened, so the typing waits until there is something
        // to narrow down.
        QTRY_VERIFY_WITH_TIMEOUT(picker->locations()->count() > 50, TestSupport::replyLimitMs());
        // Nothing is tapped here: the picker has to give the focus to an input by itself for the
        // keys to arrive.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->activeFocusItem(), TestSupport::replyLimitMs());
        typeKeys(QStringLiteral("denver"));
        WindowItems::settle(m_window);
        QList<LocationItemRenderer*> rows;
        collectShown(picker, rows);
        QVERIFY(!rows.isEmpty());
        shot("pick-location");
        QVERIFY(WindowItems::tap(m_window, rows.first()));
        // The form is looked up again after the picker closes, because a covered screen can be
        // destroyed and rebuilt and the old pointer would then dangle.
        form = qobject_cast<NewReservationView*>(active());
        QVERIFY2(form, qPrintable(classOf(active())));
        const QString pickupName = firstIn(form, "pickupLocationLabel")->property("text").toString();
        QVERIFY2(pickupName.contains("DENVER", Qt::CaseInsensitive), qPrintable(pickupName));

        // Dates: the pick-up ten days on, the return three days after it.
        QVERIFY(tapIn(form, "pickupDate"));
        DateTimeSelector* dates = form->dateTimeSelector();
        QCOMPARE(form->currentState(), NewReservationView::STATE_SELECT_DATE);
        // The form owns one selector and uses it for both dates, so the test waits for that same
        // object to be among the open pop-ups.
        QTRY_VERIFY_WITH_TIMEOUT(PopUpManager::popUps(m_window).contains(dates), TestSupport::replyLimitMs());
        const QDateTime before = dates->dateControl()->selectedDate();
        turnWheel(dates, "date", 3);
        QVERIFY2(dates->dateControl()->selectedDate().date() > before.date(),
                 qPrintable(dates->dateControl()->selectedDate().toString()));
        shot("pickup-date");
        QVERIFY(tapIn(dates, "doneButton"));
        WindowItems::settle(m_window);
        QCOMPARE(form->currentState(), NewReservationView::STATE_DEFAULT);
        // Read after Done, so this is the accepted date. The C locale gives English month names on
        // any machine, and the text is compared only up to the space before the time, as in
        // "Jan/05/2030 ".
        const QDateTime pickupAt = dates->dateControl()->selectedDate();
        QVERIFY(firstIn(form, "pickupDate")->property("text").toString().startsWith(
            QLocale::c().toString(pickupAt.date(), QStringLiteral("MMM/dd/yyyy "))));
        QVERIFY(tapIn(form, "returnDate"));
        QTRY_VERIFY_WITH_TIMEOUT(PopUpManager::popUps(m_window).contains(dates), TestSupport::replyLimitMs());
        turnWheel(dates, "date", 2);
        QVERIFY(tapIn(dates, "doneButton"));
        WindowItems::settle(m_window);
        const QDateTime returnAt = dates->dateControl()->selectedDate();
        // The return must be at least two days after the pick-up: for a pick-up on the 10th, the
        // 11th is refused and the 12th passes.
        QVERIFY2(returnAt.date() > pickupAt.date().addDays(1), qPrintable(returnAt.toString()));
        QVERIFY(firstIn(form, "returnDate")->property("text").toString().startsWith(
            QLocale::c().toString(returnAt.date(), QStringLiteral("MMM/dd/yyyy "))));
        shot("search-filled");

        // The rate shop.
        QVERIFY(tapIn(form, "getVehicles"));
        if (!reached("NewReservationVehicleTypesListView"))
            return;
        QuorvelView* rateShop = active();
        QTRY_VERIFY_WITH_TIMEOUT(!shownIn(rateShop, "vehicleTypeRow").isEmpty(), TestSupport::replyLimitMs());
        QVERIFY2(alertTexts(m_window).isEmpty(), qPrintable(alertTexts(m_window)));
        QVERIFY(textsOf(rateShop).contains("Select Vehicle Type"));
        QVERIFY(app->reservationTimer());
        // A type whose first vehicle needs no credit card (the service would ask for one).
        const QVariantList types = rateShop->property("vehicleTypes").toList();
        // Stays -1 if no type qualifies, which fails the check below. The loop stops at the first
        // match, and the attribute is compared in lower case, so "False" counts too.
        int chosenIndex = -1;
        for (int i = 0; i < types.size() && chosenIndex < 0; ++i)
            if (types.at(i).value<VehicleType>().firstVehicle().child("Rate").attribute("CCRequired").toLower() == u"false")
                chosenIndex = i;
        QVERIFY(chosenIndex >= 0);
        const VehicleType chosenType = types.at(chosenIndex).value<VehicleType>();
        // A list builds rows only around its visible part, so the chosen one must be scrolled into
        // view before it can be found by name.
        QVERIFY(QMetaObject::invokeMethod(firstIn(rateShop, "vehicleTypesList"), "positionViewAtIndex",
                                          Q_ARG(int, chosenIndex), Q_ARG(int, 4 /* ListView.Contain */)));
        WindowItems::settle(m_window);
        QQuickItem* chosenRow = nullptr;
        // Rows are matched by their index property, as the order of a list's child items need not
        // follow the order of its rows.
        for (QQuickItem* row : shownIn(rateShop, "vehicleTypeRow"))
            if (row->property("index").toInt() == chosenIndex)
                chosenRow = row;
        QVERIFY(chosenRow);
        // Kept to compare with the vehicle that the booking receives.
        const XmlElement vehicle = chosenType.firstVehicle();
        QVERIFY(!chosenRow->property("title").toString().isEmpty());
        QVERIFY(textsOf(chosenRow).contains(chosenRow->property("title").toString()));
        shot("rate-shop");

        // The vehicle details: an option ticked.
        QQuickItem* rowArea = firstIn(chosenRow, "rowArea");
        QVERIFY(press(rowArea ? rowArea : chosenRow));
        if (!reached("NewReservationVehicleDetailsView"))
            return;
        QuorvelView* details = active();
        // The screen opens before its options have come, so the rows are collected only after this
        // flag is set.
        QTRY_VERIFY_WITH_TIMEOUT(details->property("optionsArrived").toBool(), TestSupport::replyLimitMs());
        QVERIFY2(alertTexts(m_window).isEmpty(), qPrintable(alertTexts(m_window)));
        QList<UpgradeOptionsItemRenderer*> optionRows;
        collectShown(details, optionRows);
        UpgradeOptionsItemRenderer* optionRow = nullptr;
        // Takes the first row whose check box is visible, because a row without one can't be
        // ticked.
        for (UpgradeOptionsItemRenderer* row : optionRows)
            if (!optionRow && row->checkBoxVisible())
                optionRow = row;
        QVERIFY(optionRow);
        const QString optionCode = optionRow->option().attribute("Code");
        const QString optionDescr = optionRow->option().attribute("Descr");
        auto* box = optionRow->findChild<CustomCheckBox*>();
        QVERIFY(box);
        // Starts unticked, so the selection seen after the press comes from that press.
        QVERIFY(!box->isSelected());
        QVERIFY(press(box));
        QVERIFY(box->isSelected());
        shot("vehicle-details");
        QQuickItem* bookNow = firstIn(details, "bookNowButton");
        QVERIFY(bookNow);
        QVERIFY(press(bookNow));
        if (!reached("NewReservationBookingDetailsView"))
            return;
        // The booking gets the vehicle and the ticked option.
        auto* bookingData = qobject_cast<ReservationFlowData*>(m_home->dataAt(m_home->length() - 1));
        QVERIFY(bookingData);
        QCOMPARE(bookingData->vehicle().toXmlString(), vehicle.toXmlString());
        QStringList handedOptions;
        for (const QVariant& option : bookingData->selectedOptions())
            handedOptions << option.toMap().value("code").toString();
        // Exactly one option is handed over: the ticked one and no other.
        QCOMPARE(handedOptions, QStringList{optionCode});

        // The driver's details.
        QuorvelView* booking = active();
        // The fields are used only after the screen has left its earlier states for the default
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(booking->property("currentState").toString() == QLatin1String("default"), TestSupport::replyLimitMs());
        QVERIFY2(alertTexts(m_window).isEmpty(), qPrintable(alertTexts(m_window)));
        typeInto("firstname", "Zoe");
        typeInto("lastname", "Brandt");
        typeInto("email", "zoe@mail.example");
        typeInto("phone", "3035550199");
        shot("booking-details");
        QVERIFY(tapIn(booking, "button"));
        if (!reached("ReservationInfoView"))
            return;

        // The confirmation: its number, the row stored on the device.
        QuorvelView* confirmation = active();
        QTRY_VERIFY_WITH_TIMEOUT(!confirmation->property("confirmationNumber").toString().isEmpty(), TestSupport::replyLimitMs());
        const QString number = confirmation->property("confirmationNumber").toString();
        // The number is checked in the texts on screen as well as in the property, since the
        // customer reads only the former.
        QVERIFY2(textsOf(firstIn(confirmation, "confirmationNumber")).contains(number), qPrintable(textsOf(confirmation)));
        QTRY_COMPARE_WITH_TIMEOUT(confirmation->property("currentState").toString(), QStringLiteral("ready"), TestSupport::replyLimitMs());
        shot("confirmation");
        const QList<ReservationRow> stored = storedRows();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().code, number);
        // The number is stored twice, as the row's code and inside the reservation's XML, and both
        // must match what the screen shows.
        const XmlElement storedXml = XmlElement::parse(stored.first().reservation);
        QCOMPARE(storedXml.attribute("ConfirmationNumber"), number);
        QCOMPARE(storedXml.attribute("LName"), QStringLiteral("Brandt"));

        // Home again, then the stored list.
        QVERIFY(tapIn(confirmation, "homeButton"));
        WindowItems::settle(m_window);
        QCOMPARE(classOf(active()), QStringLiteral("HomeView"));
        // Only the home screen is left in the navigator: the screens of the booking are gone, not
        // just covered.
        QCOMPARE(m_home->length(), 1);
        // The booking ended the reservation session: no time-out alert will come.
        QVERIFY(!app->reservationTimer() || !app->reservationTimer()->isActive());
        shot("home-again");
        QVERIFY(tapIn(active(), "myReservation"));
        if (!reached("MyReservationsView"))
            return;
        QuorvelView* list = active();
        // One row: the pick-up location above the dates and the confirmation number.
        QList<QQuickItem*> rowsOfList;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The condition is run again at each poll, so the list is emptied first or rows
                // would be added twice. A child counts as a row when its data property holds an
                // object, which passes over the list's other children.
                rowsOfList.clear();
                for (QQuickItem* item : shownIn(list, "reservationsList"))
                    for (QQuickItem* child : item->property("contentItem").value<QQuickItem*>()->childItems())
                        if (WindowItems::isShown(child) && child->property("data").value<QObject*>())
                            rowsOfList << child;
                return !rowsOfList.isEmpty();
            }(),
            TestSupport::replyLimitMs());
        shot("my-reservations");
        auto* storedItem = rowsOfList.first()->property("data").value<QObject*>();
        QVERIFY2(storedItem->property("message").toString().endsWith(QStringLiteral(", ") + number),
                 qPrintable(storedItem->property("message").toString()));
        // Only the first twelve characters are compared, in any case, so a row that shortens or
        // capitalises the name differently still matches.
        QVERIFY2(textsOf(rowsOfList.first()).contains(pickupName.left(12), Qt::CaseInsensitive),
                 qPrintable(textsOf(rowsOfList.first())));
        QCOMPARE(rowsOfList.size(), 1);
        QVERIFY(press(rowsOfList.first()));
        if (!reached("ReservationDetailsView"))
            return;

        // Its details.
        QuorvelView* storedDetails = active();
        // Covered screens are destroyed and built again; their data object stays.
        NavigationData* const detailsData = storedDetails->navigationData();
        QTRY_COMPARE_WITH_TIMEOUT(storedDetails->property("confirmationNumber").toString(), number, TestSupport::replyLimitMs());
        QVERIFY2(textsOf(storedDetails).contains(number), qPrintable(textsOf(storedDetails)));
        QVERIFY2(textsOf(storedDetails).contains(QStringLiteral("Brandt"), Qt::CaseInsensitive), qPrintable(textsOf(storedDetails)));
        shot("reservation-details");

        // A change of its options: the booked option comes ticked, a second one is added.
        QVERIFY(tapIn(storedDetails, "modifyButton"));
        if (!reached("ModifyReservationDetailsView"))
            return;
        QuorvelView* modify = active();
        QTRY_VERIFY_WITH_TIMEOUT(modify->property("filled").toBool(), TestSupport::replyLimitMs());
        QVERIFY2(alertTexts(m_window).isEmpty(), qPrintable(alertTexts(m_window)));
        // Shows that the option ticked before booking came back with the stored reservation.
        QVERIFY2(textsOf(modify).contains(optionDescr), qPrintable(textsOf(modify)));
        shot("modify");
        QVERIFY(tapIn(modify, "modifyOptionsButton"));
        if (!reached("NewReservationVehicleDetailsView"))
            return;
        auto* changeOptions = qobject_cast<NewReservationVehicleDetailsView*>(active());
        QVERIFY(changeOptions);
        QTRY_VERIFY_WITH_TIMEOUT(changeOptions->optionsArrived(), TestSupport::replyLimitMs());
        // The same screen class serves new bookings and changes, and this flag tells the two
        // apart.
        QVERIFY(changeOptions->modifyMode());
        WindowItems::settle(m_window);
        // The list still holds rows of the earlier details screen, which may no longer exist.
        optionRows.clear();
        collectShown(changeOptions, optionRows);
        UpgradeOptionsItemRenderer* secondRow = nullptr;
        // One pass does two jobs: it checks that the booked option comes ticked, and it picks the
        // first other row with a visible, unticked box as the option to add.
        for (UpgradeOptionsItemRenderer* row : optionRows) {
            auto* rowBox = row->findChild<CustomCheckBox*>();
            if (row->option().attribute("Code") == optionCode)
                QVERIFY2(rowBox && rowBox->isSelected(), qPrintable(optionCode));
            else if (!secondRow && row->checkBoxVisible() && rowBox && !rowBox->isSelected())
                secondRow = row;
        }
        QVERIFY(secondRow);
        const QString secondCode = secondRow->option().attribute("Code");
        QVERIFY(press(secondRow->findChild<CustomCheckBox*>()));
        shot("modify-options");
        QVERIFY(tapIn(changeOptions, "bookNowButton"));
        if (!reached("NewReservationBookingDetailsView"))
            return;
        QuorvelView* modifyBooking = active();
        // The booking screen is shared with new reservations too. The driver's details are not
        // typed again before its button is tapped.
        QVERIFY(modifyBooking->property("isModifying").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(modifyBooking->property("currentState").toString() == QLatin1String("default"), TestSupport::replyLimitMs());
        shot("modify-booking");
        QVERIFY(tapIn(modifyBooking, "button"));

        // The service's answer in an alert; closing it leads back to the reservation's details.
        CustomAlertPopUp* done = nullptr;
        // The assignment is part of the polled condition, so the alert that ends the wait is the
        // one tapped below.
        QTRY_VERIFY_WITH_TIMEOUT((done = openAlert()) != nullptr, TestSupport::replyLimitMs());
        shot("modified");
        QVERIFY(tapIn(done, "okayButton"));
        QTRY_COMPARE_WITH_TIMEOUT(classOf(active()), QStringLiteral("ReservationDetailsView"), TestSupport::replyLimitMs());
        // The same data object proves a return to the earlier entry rather than a newly opened
        // details screen. The screen itself can't be compared, as it may have been rebuilt.
        QCOMPARE(active()->navigationData(), detailsData);
        // Polled because the stored row may change only after the details are on screen. The next
        // check makes sure the new option was added to the booked one and did not replace it.
        QTRY_VERIFY_WITH_TIMEOUT(storedCodes(number).contains(secondCode), TestSupport::replyLimitMs());
        QVERIFY(storedCodes(number).contains(optionCode));
        shot("details-after-modify");
        // Last, so that an error reported at any step fails the test even if each screen looked
        // right.
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join(u'\n')));
    }
};

// Supplies main() with an application object. The include below brings in the generated code for
// the class, which is needed because a Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestJourneySandbox)
#include "tst_journey_sandbox.moc"
