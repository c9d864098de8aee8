/*
 * Checks how the static geolocation manager drives its position source: how often it asks for
 * updates, when it passes them on, and what it keeps after being disposed. Most tests install a
 * factory that hands out a fake source, call init, and then move the fake by hand. The last two
 * let the setting nmea_file choose the source instead. The manager's state is shared by the whole
 * process, so it is reset before and after each test.
 */
#include "config/Settings.h"
#include "core/app/GeolocationManager.h"
#include "TestEnvironment.h"

#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {

// A position source driven by the test.
class FakeSource : public QGeoPositionInfoSource {
public:
    // The parent given by the manager owns the fake, so the tests do not delete it.
    explicit FakeSource(QObject* parent) : QGeoPositionInfoSource(parent) {}

    // Keeps the intervals in the order they were asked for, so a test can see each change and also
    // that no extra one was made.
    QList<int> intervals;
    int starts = 0;

    void setUpdateInterval(int msec) override
    {
        intervals.append(msec);
        // The base class stores the value that updateInterval() returns, which the dispose test
        // reads.
        QGeoPositionInfoSource::setUpdateInterval(msec);
    }
    QGeoPositionInfo lastKnownPosition(bool = false) const override { return m_last; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1; }
    Error error() const override { return NoError; }
    // Only counted. No position comes by itself; a test has to call move.
    void startUpdates() override { ++starts; }
    void stopUpdates() override {}
    void requestUpdate(int = 0) override {}

    // The position is kept before the signal goes out, so a listener that asks for the last known
    // one gets the new one. It emits even after stopUpdates, which lets a test show that the
    // manager itself no longer listens.
    void move(double lat, double lon)
    {
        m_last = QGeoPositionInfo(QGeoCoordinate(lat, lon), QDateTime::currentDateTimeUtc());
        emit positionUpdated(m_last);
    }

private:
    QGeoPositionInfo m_last;
};

} // namespace

class TestGeolocation : public QObject {
    Q_OBJECT

    FakeSource* m_source = nullptr;
    // Counts the calls of the factory, to show when a source is made and that it is made once.
    int m_created = 0;

    void useFake()
    {
        // Has to run before init, which is when the factory is asked. It also keeps a pointer to
        // the new fake for the test to drive.
        GeolocationManager::setSourceFactory([this](QObject* parent) {
            ++m_created;
            m_source = new FakeSource(parent);
            return m_source;
        });
    }

private slots:
    void init()
    {
        // Reset comes first, so that the manager has let go of the old fake before the test
        // forgets its pointer.
        GeolocationManager::reset();
        m_source = nullptr;
        m_created = 0;
    }
    void cleanup()
    {
        GeolocationManager::reset();
        Settings::reset();
    }

    void nothingBeforeTheFirstInit()
    {
        useFake();
        QVERIFY(!GeolocationManager::isEnabled());
        QVERIFY(!GeolocationManager::hasValidData());
        // NaN is not equal to anything, itself included, so isnan is needed here.
        QVERIFY(std::isnan(GeolocationManager::latitude()));
        QVERIFY(std::isnan(GeolocationManager::longitude()));
        QVERIFY(!GeolocationManager::geoLocation());
        GeolocationManager::dispose(); // no source yet: nothing to do
        QCOMPARE(m_created, 0);
    }

    void intervalsFollowInitUpdateAndDispose()
    {
        useFake();
        GeolocationManager::init();
        QVERIFY(GeolocationManager::isEnabled());
        QCOMPARE(GeolocationManager::geoLocation(), m_source);
        // The intervals are milliseconds: 100 until a first position is there, then 60000, and
        // 10000000 once disposed.
        QCOMPARE(m_source->intervals, QList<int>({100}));
        QCOMPARE(m_source->starts, 1);

        m_source->move(28.43, -81.31);
        QCOMPARE(m_source->intervals, QList<int>({100, 60000}));
        m_source->move(28.44, -81.30);
        QCOMPARE(m_source->intervals, QList<int>({100, 60000})); // only the first update lowers it

        GeolocationManager::dispose();
        QCOMPARE(m_source->intervals, QList<int>({100, 60000, 10000000}));
        QCOMPARE(m_source->updateInterval(), 10000000);

        // The next init asks quickly again, until the next position arrives.
        GeolocationManager::init();
        QCOMPARE(m_source->intervals.last(), 100);
        m_source->move(28.45, -81.29);
        QCOMPARE(m_source->intervals.last(), 60000);
        QCOMPARE(m_created, 1); // the same source for the whole run
    }

    void managerTakesTheUpdateBeforeScreens()
    {
        useFake();
        GeolocationManager::init();
        QList<QPair<double, double>> seen;
        QList<bool> valid;
        // The context object of the connection. Deleting it ends the connection, so the lambda
        // cannot run after the local lists it refers to are gone.
        auto* screen = new QObject;
        connect(GeolocationManager::instance(), &GeolocationManager::positionUpdated, screen,
                [&](const QGeoPositionInfo& info) {
                    // The manager's own values are read inside the slot, as a screen would do. If
                    // it announced a position before taking it, they would still be invalid here.
                    valid.append(GeolocationManager::hasValidData());
                    seen.append({GeolocationManager::latitude(), GeolocationManager::longitude()});
                    QCOMPARE(info.coordinate().latitude(), GeolocationManager::latitude());
                });
        m_source->move(39.74, -104.98);
        QCOMPARE(valid, QList<bool>({true}));
        QCOMPARE(seen, (QList<QPair<double, double>>{{39.74, -104.98}}));
        delete screen;
    }

    void repeatedInitDoesNotDuplicateUpdates()
    {
        useFake();
        GeolocationManager::init();
        // A connection made anew by each init would deliver the one move below three times.
        GeolocationManager::init();
        GeolocationManager::init();
        QSignalSpy spy(GeolocationManager::instance(), &GeolocationManager::positionUpdated);
        m_source->move(1, 2);
        QCOMPARE(spy.count(), 1);
    }

    void disposeKeepsThePositionAndStopsListening()
    {
        useFake();
        GeolocationManager::init();
        m_source->move(10, 20);
        GeolocationManager::dispose();
        QSignalSpy spy(GeolocationManager::instance(), &GeolocationManager::positionUpdated);
        // The fake still emits, but nothing is passed on and the latitude stays 10 instead of
        // becoming 30.
        m_source->move(30, 40);
        QCOMPARE(spy.count(), 0);
        QVERIFY(GeolocationManager::hasValidData());
        QCOMPARE(GeolocationManager::latitude(), 10.0);

        // After a new init the old position stays until the next update arrives.
        GeolocationManager::init();
        QVERIFY(GeolocationManager::hasValidData());
        QCOMPARE(GeolocationManager::latitude(), 10.0);
        QCOMPARE(GeolocationManager::longitude(), 20.0);
        m_source->move(50, 60);
        // Just the move to 50, 60 is counted; the one made while disposed is not delivered
        // afterwards.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(GeolocationManager::latitude(), 50.0);
    }

    void noSourceMeansNotEnabled()
    {
        int asked = 0;
        // Stands for a platform without positioning. The failure is not remembered, so two calls
        // of init ask twice.
        GeolocationManager::setSourceFactory([&](QObject*) -> QGeoPositionInfoSource* {
            ++asked;
            return nullptr;
        });
        GeolocationManager::init();
        QVERIFY(!GeolocationManager::isEnabled());
        QVERIFY(!GeolocationManager::hasValidData());
        GeolocationManager::init(); // asks the platform again
        QCOMPARE(asked, 2);
    }

    void nmeaFileStandsInForTheDevice()
    {
        Settings::setValue("nmea_file", QFINDTESTDATA("fixtures/orlando.nmea"));
        GeolocationManager::init();
        QVERIFY(GeolocationManager::isEnabled());
        // The type shows that the file was chosen as the source, with no factory set by the test.
        QVERIFY(qobject_cast<QNmeaPositionInfoSource*>(GeolocationManager::geoLocation()));
        QSignalSpy spy(GeolocationManager::instance(), &GeolocationManager::positionUpdated);
        QVERIFY(spy.wait(TestSupport::replyLimitMs()));
        QVERIFY(GeolocationManager::hasValidData());
        QCOMPARE(spy.first().first().value<QGeoPositionInfo>().coordinate().latitude(), GeolocationManager::latitude());
        // The tolerance of 0.001 degrees is about 110 metres in latitude. Western longitudes are
        // negative, so the next line adds 81.3081 instead of subtracting it.
        QVERIFY(qAbs(GeolocationManager::latitude() - 28.4312) < 0.001);
        QVERIFY(qAbs(GeolocationManager::longitude() + 81.3081) < 0.001);
        // The position that arrived has already lowered the rate, as it does with the fake.
        QCOMPARE(GeolocationManager::geoLocation()->updateInterval(), 60000);
    }

    void missingNmeaFileMeansNotEnabled()
    {
        // A file that cannot be opened counts as no source at all.
        Settings::setValue("nmea_file", "/nonexistent/route.nmea");
        GeolocationManager::init();
        QVERIFY(!GeolocationManager::isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestGeolocation)
#include "tst_geolocation.moc"
