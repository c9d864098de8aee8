/*
 * Checks the data objects that screens hand to each other, and the state kept by a presenter,
 * without any window. NavigationData is a map of keys whose typed reads never convert, whose
 * writes are announced only when something changes, and which keeps a missing key apart from an
 * empty one. Its lifetime is counted by retain() and release(), and the deletion is left to the
 * event loop, so the lifetime tests have to run events by hand.
 */
#include "core/app/NavigationData.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "viewpresentors/BaseViewPresentor.h"

#include <QSignalSpy>
#include <QtTest>

class TestNavigationData : public QObject {
    Q_OBJECT
private slots:
    // An empty text is a value like any other and keeps its key. Only setNonEmpty() drops empty
    // texts, and set() with an invalid QVariant takes the key away again.
    void absentDiffersFromEmpty()
    {
        NavigationData d;
        QVERIFY(!d.has("promoCode"));
        QVERIFY(!d.value("promoCode").isValid());
        d.set("promoCode", QString(""));
        QVERIFY(d.has("promoCode"));
        QCOMPARE(d.text("promoCode"), QString(""));
        d.remove("promoCode");
        QVERIFY(!d.has("promoCode"));
        d.setNonEmpty("cdNumber", "");
        QVERIFY(!d.has("cdNumber"));
        // The earlier call with an empty text wrote nothing, so this one creates the key.
        d.setNonEmpty("cdNumber", "CD1");
        QCOMPARE(d.text("cdNumber"), QStringLiteral("CD1"));
        d.set("cdNumber", QVariant());
        QVERIFY(!d.has("cdNumber"));
    }

    void typedReads()
    {
        NavigationData d;
        const QDateTime at(QDate(2024, 5, 1), QTime(10, 30));
        d.set("pickupDate", at);
        d.set("flag", true);
        d.set("textFlag", QStringLiteral("true"));
        d.set("count", 3);
        d.set("list", QVariantList{QVariantMap{{"type", "X"}, {"code", "GPS"}}});
        QCOMPARE(d.dateTime("pickupDate"), at);
        QVERIFY(d.flag("flag"));
        QVERIFY(!d.flag("textFlag")); // a text is no flag, whatever it says
        QVERIFY(!d.flag("absent"));
        QCOMPARE(d.number("count"), 3);
        // A date is not read as a number; the caller's default comes back, here -1.
        QCOMPARE(d.number("pickupDate", -1), -1);
        QCOMPARE(d.list("list").size(), 1);
        // A value of another type reads as the empty value, not as a conversion.
        QCOMPARE(d.text("count"), QString());
        // The same rule for elements and dates: a wrong type gives a null element or an invalid
        // date.
        QVERIFY(d.element("pickupDate").isNull());
        QVERIFY(!d.dateTime("flag").isValid());
    }

    void elementsAreShared()
    {
        const XmlElement root = XmlElement::parse("<Locs><Loc Code=\"A\"/><Loc Code=\"B\"/></Locs>");
        ReservationFlowData d;
        d.setPickUpLocation(root.childAt(1));
        d.setElements("availableLocations", root.children());
        // An edit through one handle is seen through the data object: reference semantics.
        root.childAt(1).setAttribute("Name", "Bravo");
        // The name was set on the root's child after the element had been stored, so a deep copy
        // would not have it.
        QCOMPARE(d.pickUpLocation().attribute("Name"), QStringLiteral("Bravo"));
        QCOMPARE(d.elements("availableLocations").size(), 2);
        // A single element read as a list gives a list of one.
        QCOMPARE(d.elements("pickUpLocation").size(), 1);
        QVERIFY(d.returnLocation().isNull());
    }

    void changesAreAnnouncedOnce()
    {
        NavigationData d;
        QSignalSpy spy(&d, &NavigationData::changed);
        d.set("a", "x");
        d.set("a", "x");
        d.set("a", "y");
        d.remove("a");
        d.remove("a");
        // Three signals for five calls: the new key, the change to "y" and the first remove.
        // Writing "x" again and removing a missing key stay silent.
        QCOMPARE(spy.size(), 3);
    }

    // Each step copies the keys it passes on; a key the previous step did not have stays absent.
    void copyKeysKeepsAbsence()
    {
        ReservationFlowData from;
        from.set("pickupDate", QDateTime(QDate(2031, 3, 7), QTime(10, 0)));
        from.set("velmora", QString(""));
        from.setVehicle(XmlElement::parse("<Vehicle Type=\"SUV\"/>"));
        ReservationFlowData to;
        // "promoCode" is asked for but missing in the source, so it must not turn up here as an
        // empty value. "velmora" is empty but present and must be carried over.
        to.copyKeys(&from, {"pickupDate", "velmora", "promoCode", "vehicle"});
        QVERIFY(to.has("pickupDate"));
        QVERIFY(to.has("velmora"));
        QVERIFY(!to.has("promoCode"));
        QCOMPARE(to.vehicle(), from.vehicle()); // the same element, not a copy
        NavigationData all;
        all.copyAll(&from);
        QCOMPARE(all.keys(), from.keys());
    }

    void nestedObjectsAreHeld()
    {
        QPointer<SearchFormData> form = new SearchFormData;
        // The parent is the test object at first. Had it stayed so, the holder would live on after
        // the form and the last check would fail.
        QPointer<LocationHolder> holder = new LocationHolder(this); // made by some screen
        form->retain();                                             // on a stack
        form->setPickUpLocation(holder);
        QCOMPARE(holder->parent(), nullptr); // the data object keeps it now, not its maker
        QCOMPARE(form->pickUpLocation(), holder.data());
        QVERIFY(!form->returnLocation());
        form->setNonEmpty("promoCode", "");
        form->release();
        QVERIFY(form); // deleted only from the event loop
        // Handles the deferred deletions directly. The form lets go of its holder only when it is
        // deleted itself, so the holder is checked after a further round of events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(form.isNull());
        QCoreApplication::processEvents();
        QVERIFY(holder.isNull());
    }

    // The release in the middle brings the count to zero, but the hold taken straight after it has
    // to win over a deletion that may already be queued.
    void releasedAndHeldAgainSurvives()
    {
        QPointer<NavigationData> d = new NavigationData;
        d->retain();
        d->release();
        d->retain(); // popped and pushed again in the same call
        QCoreApplication::processEvents();
        QVERIFY(d);
        d->release();
        QCoreApplication::processEvents();
        QVERIFY(d.isNull());
    }

    void fromMap()
    {
        const XmlElement loc = XmlElement::parse("<Loc Code=\"X\"/>");
        // The object comes back without a holder or parent, so the unique_ptr takes care of
        // deleting it.
        std::unique_ptr<NavigationData> d(NavigationData::fromMap({{"loc", QVariant::fromValue(loc)}, {"n", 1}}));
        QCOMPARE(d->element("loc"), loc);
        QCOMPARE(d->number("n"), 1);
    }

    void locationHolder()
    {
        LocationHolder h;
        QVERIFY(!h.hasLocation());
        QVERIFY(!h.noReservationView());
        h.setNoReservationView(true);
        QVERIFY(h.has(LocationHolder::NO_RESERVATION_VIEW));
        // Setting false removes the key, so has() alone is enough to tell the two cases apart.
        h.setNoReservationView(false);
        QVERIFY(!h.has(LocationHolder::NO_RESERVATION_VIEW)); // "true, or absent"
        h.setPromoCode("DEAL");
        QCOMPARE(h.promoCode(), QStringLiteral("DEAL"));
    }

    // The presenter's state: announced only on real changes.
    void presenterState()
    {
        BaseViewPresentor p;
        QSignalSpy spy(&p, &BaseViewPresentor::stateChanged);
        QVERIFY(p.state().isNull());
        p.setState("loading");
        p.setState("loading");
        QCOMPARE(spy.size(), 1);
        p.setState("error");
        p.setState("loading");
        // "loading", "error" and "loading" again make three; only the immediate repeat is silent.
        QCOMPARE(spy.size(), 3);
    }

    // A stored state can be restored once. The second restoreState() finds nothing and leaves
    // "map" in place.
    void storeAndRestore()
    {
        BaseViewPresentor p;
        p.setState("default");
        p.storeState();
        p.setState("loading");
        p.restoreState();
        QCOMPARE(p.state(), QStringLiteral("default"));
        p.setState("map");
        p.restoreState(); // nothing remembered any more
        QCOMPARE(p.state(), QStringLiteral("map"));

        BaseViewPresentor fresh;
        // Storing while there is no state remembers nothing, so the restore below neither resets
        // "loading" to null nor raises a signal.
        fresh.storeState(); // no state yet
        fresh.setState("loading");
        QSignalSpy spy(&fresh, &BaseViewPresentor::stateChanged);
        fresh.restoreState();
        QCOMPARE(fresh.state(), QStringLiteral("loading"));
        QCOMPARE(spy.size(), 0);
    }
};

// Needs an event loop for the deferred deletions but no GUI, so a plain core application is
// enough.
QTEST_GUILESS_MAIN(TestNavigationData)
#include "tst_navigationdata.moc"
