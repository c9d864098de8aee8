// A booking whose app is killed while the sandbox holds its reply: the service has booked the
// car, and the next start says so once, with how to check, and forgets it; a start after that
// says nothing. A booking whose reply is handled leaves nothing for the next start. The app
// runs in a child process (booking_child) with the private storage folder of the test.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "TestSupport.h"
#include "core/user/PendingBookings.h"
#include "viewpresentors/ReservationReplies.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int timeout(int ms) { return int(ms * TestSupport::timeScale()); }

} // namespace

class TestPendingBookingSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_data;
    QTemporaryDir m_files;
    QString m_vehicleFile;
    QString m_locationFile;
    QDateTime m_pickup;

    QString sandboxLog() const
    {
        QFile log(QDir(m_sandbox.dataDir()).filePath(QStringLiteral("sandbox.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    void restartSandbox(const QStringList& arguments = {})
    {
        m_sandbox.setArguments(arguments);
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
    }

    // The app in a child process, against the sandbox as it runs now.
    std::unique_ptr<QProcess> startChild(const QStringList& arguments)
    {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(SandboxSettings::appEnvironment(m_sandbox));
        env.insert(QStringLiteral("QUORVEL_DATA_DIR"), m_data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QStringLiteral(QUORVEL_BOOKING_CHILD), arguments);
        return child;
    }

    // Runs the child to its end and returns what it said, one line per entry.
    QStringList runChild(const QStringList& arguments)
    {
        std::unique_ptr<QProcess> child = startChild(arguments);
        // Longer than the child's own waits (a minute each), so that a child that fails says why.
        const bool ended = child->waitForFinished(timeout(180000));
        const QStringList said = QString::fromUtf8(child->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        [&] {
            QVERIFY2(ended, qPrintable(said.join(u'\n')));
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QVERIFY2(child->exitCode() == 0, qPrintable(said.join(u'\n')));
        }();
        return said;
    }

    static QStringList alertsOf(const QStringList& said)
    {
        QStringList out;
        for (const QString& line : said)
            if (line.startsWith(QStringLiteral("alert ")))
                out << line.mid(6);
        return out;
    }

    // A rate-shop vehicle that needs no credit card and the pick-up location, for the child.
    void writeBookingFiles()
    {
        const ServiceValues query{{"brand", "Quorvel"},
                                  {"pickup_loc", "MCO"},
                                  {"return_loc", "MCO"},
                                  {"pickup_datetime", SandboxProcess::serviceDateTime(12, 10)},
                                  {"return_datetime", SandboxProcess::serviceDateTime(15, 10)},
                                  {"car_type", "*"}};
        XmlElement car;
        for (const XmlElement& list : m_sandbox.call("rateshop", query).xml().children("Vehicles"))
            for (const XmlElement& vehicle : list.children("Vehicle"))
                if (car.isNull() && vehicle.child("Rate").attribute("CCRequired") == u"false")
                    car = vehicle;
        QVERIFY(!car.isNull());
        XmlElement location;
        for (const XmlElement& loc : m_sandbox.call("locations", {{"brand", "Quorvel"}}).xml().child("Locs").children("Loc"))
            if (loc.attribute("Code") == u"MCO")
                location = loc;
        QVERIFY(!location.isNull());
        m_pickup = QDateTime(QDate::fromString(SandboxProcess::serviceDateTime(12, 10).left(10), "MM/dd/yyyy"), QTime(10, 0));
        QVERIFY(m_pickup.isValid());
        for (const auto& [path, element] : {std::pair{&m_vehicleFile, car}, std::pair{&m_locationFile, location}}) {
            *path = m_files.filePath(element.name() + QStringLiteral(".xml"));
            QFile file(*path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(element.toXmlString().toUtf8());
        }
    }

    QStringList bookArguments() const
    {
        return {QStringLiteral("book"), m_vehicleFile, m_locationFile, m_pickup.toString(Qt::ISODate)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        // The child's storage folder, with the privacy policy accepted (no pop-up at start),
        // and this process reading the same records.
        SandboxApp::useSandbox(m_sandbox, m_data.path());
        writeBookingFiles();
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void killedWhileBookPending()
    {
        restartSandbox({QStringLiteral("--delay-ms"), QStringLiteral("book=%1").arg(timeout(600000))});
        const qsizetype heldBefore = sandboxLog().count(QStringLiteral("service book: ok (reply held"));
        std::unique_ptr<QProcess> child = startChild(bookArguments());
        QVERIFY(child->waitForStarted(timeout(30000)));
        // The service has booked the car and holds its reply; the app waits for it (a child
        // that ended before says why; it gives up on the form within a minute).
        QTRY_VERIFY_WITH_TIMEOUT(sandboxLog().count(QStringLiteral("service book: ok (reply held")) == heldBefore + 1
                                     || child->state() != QProcess::Running,
                                 timeout(120000));
        if (child->state() != QProcess::Running)
            QFAIL(child->readAllStandardOutput().constData());
        QVERIFY(child->readAllStandardOutput().contains("tapped"));
        QCOMPARE(PendingBookings::keys().size(), 1);
        child->kill(); // SIGKILL
        QVERIFY(child->waitForFinished(timeout(30000)));
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        restartSandbox();

        // The next start tells it once, in one alert, and the record goes when it is closed.
        const QStringList said = runChild({QStringLiteral("start")});
        const QStringList shown = alertsOf(said);
        QCOMPARE(shown.size(), 1);
        QString expected = QStringLiteral("Error|") + ReservationReplies::bookPendingAtStartMessage();
        expected.replace(u'\n', QStringLiteral("\\n"));
        QCOMPARE(shown.first(), expected);
        QVERIFY2(said.contains(QStringLiteral("pending 0")), qPrintable(said.join(u'\n')));
        QVERIFY(PendingBookings::keys().isEmpty());

        // And only once.
        const QStringList again = runChild({QStringLiteral("start")});
        QVERIFY2(alertsOf(again).isEmpty(), qPrintable(again.join(u'\n')));
        QVERIFY(again.contains(QStringLiteral("pending 0")));
    }

    void handledBookingLeavesNothing()
    {
        restartSandbox();
        QVERIFY(PendingBookings::keys().isEmpty());
        const QStringList said = runChild(bookArguments() << QStringLiteral("confirmed"));
        QVERIFY2(said.contains(QStringLiteral("tapped")), qPrintable(said.join(u'\n')));
        bool confirmed = false;
        for (const QString& line : said)
            confirmed |= line.startsWith(QStringLiteral("confirmed ")) && line.size() > 10;
        QVERIFY2(confirmed, qPrintable(said.join(u'\n')));
        QVERIFY2(said.contains(QStringLiteral("pending 0")), qPrintable(said.join(u'\n')));
        QVERIFY(PendingBookings::keys().isEmpty());

        const QStringList next = runChild({QStringLiteral("start")});
        QVERIFY2(alertsOf(next).isEmpty(), qPrintable(next.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestPendingBookingSandbox)
#include "tst_pendingbooking_sandbox.moc"
