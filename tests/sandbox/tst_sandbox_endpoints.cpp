// The sandbox as a program and its web endpoints besides the rental web service:
// pictures, mobile pages, analytics hits, the NMEA route, start and stop.

#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QtTest>
#include <cmath>

// Drives a running sandbox from outside and checks what it serves and writes besides the rental
// calls: images named by the service's own lists, HTML pages, the record of analytics hits and the
// route file. One process is started before the first test and shared by those that follow, so
// hits and restarts carry over from test to test, and a test that counts hits clears them first.
// Where a table is needed, the slot with the _data suffix fills it and its namesake runs once per
// row. The tests of signals and command-line errors launch the program themselves, because they
// need its exit code and raw output.
class TestSandboxEndpoints : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;

private slots:
    // Qt Test runs none of the other tests when this one fails, so they may take a started sandbox
    // for granted.
    void initTestCase() { QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString())); }

    void firstLineAndCertificate()
    {
        QVERIFY(m_sandbox.root().startsWith(QStringLiteral("https://127.0.0.1:")));
        QVERIFY(m_sandbox.root().endsWith(QStringLiteral("/RESTService.svc/")));
        QVERIFY(m_sandbox.port() > 0);
        // fromPath gives an empty list for a file it cannot read, so the size check also protects
        // the first() calls that follow.
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(m_sandbox.certificatePath());
        QCOMPARE(certs.size(), 1);
        // A client that connects by number rather than host name matches the certificate's IP
        // entries, so a DNS entry with the same text would not do.
        QVERIFY(certs.first().subjectAlternativeNames().values(QSsl::IpAddressEntry).contains(QStringLiteral("127.0.0.1")));

        // The certificate is made once and kept.
        const QByteArray before = certs.first().toDer();
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        // Comparing the whole DER encoding notices a reissued certificate even if its names are
        // the same. With no certificate in the file, value(0) is a null one and the comparison
        // fails instead of reading past the list.
        QCOMPARE(QSslCertificate::fromPath(m_sandbox.certificatePath()).value(0).toDer(), before);
        QVERIFY(m_sandbox.call(QStringLiteral("getmobileappversion")).answered);
    }

    // Gathers the image paths that the vehicle and deal lists hand out and fetches each from the
    // same server, so an entry whose picture is missing fails with its path as the message.
    void vehicleAndDealPictures()
    {
        const XmlElement vehicles = m_sandbox.call(QStringLiteral("vehicles")).xml().child(QStringLiteral("Vehicles"));
        QStringList paths;
        for (const XmlElement& v : vehicles.children(QStringLiteral("Vehicle")))
            paths << v.attribute(QStringLiteral("Image"));
        for (const XmlElement& d : m_sandbox.call(QStringLiteral("getdeals")).xml().child(QStringLiteral("Specials")).children())
            paths << d.attribute(QStringLiteral("Image"));
        // Without a lower bound, empty lists would let the loop below pass having checked nothing.
        QVERIFY(paths.size() >= 15);
        for (const QString& path : paths) {
            QVERIFY2(path.startsWith(QStringLiteral("/images/")), qPrintable(path));
            const SandboxProcess::Reply r = m_sandbox.request("GET", path.toUtf8());
            QCOMPARE(r.status, 200);
            QCOMPARE(r.header("Content-Type"), QByteArray("image/png"));
            QImage img;
            QVERIFY2(img.loadFromData(r.body, "PNG"), qPrintable(path));
            // The minimum size also keeps the sampled points inside the image: for 300 by 150 they
            // are (150, 112) and (1, 1).
            QVERIFY(img.width() >= 300 && img.height() >= 150);
            // Something is drawn: the picture is not one flat colour.
            QVERIFY(img.pixel(img.width() / 2, img.height() * 3 / 4) != img.pixel(1, 1));
        }
        QCOMPARE(m_sandbox.request("GET", "/images/vehicles/spaceship.png").status, 404);
    }

    void mobilePages_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::newRow("root") << QByteArray("/mobile/") << 200 << "Mobile";
        QTest::newRow("general policies") << QByteArray("/mobile/GeneralPolicies_Sorvan.aspx?hideprivpopup=true") << 200 << "Rental Policies";
        QTest::newRow("privacy") << QByteArray("/mobile/PrivacyPolicy.aspx?hideprivpopup=true&GUID=3DCF3E0A-1AC0-4E5D-9D52-82A3D3393CC2")
                                 << 200 << "Privacy Policy";
        QTest::newRow("terms") << QByteArray("/mobile/TermsOfUse.aspx?hideprivpopup=true&GUID=67964EF9-765A-4717-8EAE-E9DA3D73F8DE")
                               << 200 << "Terms of Use";
        // An unknown page still has to be an HTML page with a heading, so the app's web view has
        // something to show along with the 404.
        QTest::newRow("unknown") << QByteArray("/mobile/Missing.aspx") << 404 << "Page not found";
        QTest::newRow("social") << QByteArray("/social/facebook") << 200 << "Quorvel on Facebook";
    }

    void mobilePages()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QString, title);
        const SandboxProcess::Reply r = m_sandbox.request("GET", target);
        QCOMPARE(r.status, status);
        // A prefix is compared so that a charset parameter may follow the type.
        QVERIFY(r.header("Content-Type").startsWith("text/html"));
        // Both tags are part of the searched text, so the heading must equal the title exactly; a
        // longer heading that merely contains it does not match.
        QVERIFY(QString::fromUtf8(r.body).contains(QStringLiteral("<h1>%1</h1>").arg(title)));
    }

    void privacyBannerUnlessHidden()
    {
        // The page is fetched with and without the parameter, since the second check alone would
        // also pass on a page that never had a banner.
        QVERIFY(m_sandbox.request("GET", "/mobile/TermsOfUse.aspx").body.contains("class=\"banner\""));
        QVERIFY(!m_sandbox.request("GET", "/mobile/TermsOfUse.aspx?hideprivpopup=true").body.contains("class=\"banner\""));
    }

    void analyticsHits()
    {
        // The sandbox is shared, so hits left by anything earlier must go before the exact counts
        // below mean something.
        m_sandbox.clearAnalyticsHits();
        QVERIFY(m_sandbox.analyticsHits().isEmpty());
        // The query mixes three cases: %3A must come back as a colon, the plus sign must stay a
        // plus and not turn into a space, and the two bytes %C3%A9 must be read as UTF-8 for one
        // letter.
        QCOMPARE(m_sandbox.request("GET", "/analytics/beacon?pageName=qrn-m%3Ahome&prop1=qrn-m&c=a+b&e=%C3%A9").status, 200);
        QCOMPARE(m_sandbox.request("GET", "/analytics/track?t=pageview&dp=Home").status, 200);
        const QJsonArray hits = m_sandbox.analyticsHits();
        QCOMPARE(hits.size(), 2);
        const QJsonObject beacon = hits.at(0).toObject();
        QCOMPARE(beacon.value("path").toString(), QStringLiteral("/analytics/beacon"));
        QCOMPARE(beacon.value("query").toObject().value("pageName").toString(), QStringLiteral("qrn-m:home"));
        QCOMPARE(beacon.value("query").toObject().value("c").toString(), QStringLiteral("a+b"));
        QCOMPARE(beacon.value("query").toObject().value("e").toString(), QStringLiteral("\u00E9"));
        QCOMPARE(hits.at(1).toObject().value("path").toString(), QStringLiteral("/analytics/track"));

        // Kept in the data folder, one JSON object a line, and read again after a restart.
        QFile file(QDir(m_sandbox.dataDir()).filePath(QStringLiteral("analytics-hits.jsonl")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Two hits make two line ends, so the last record has to be terminated as well.
        QCOMPARE(file.readAll().count('\n'), 2);
        file.close();
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        // The reply holds the hits as they were before clearing, hence 2 here and 0 on the next
        // read. Coming after a restart, the 2 can only have been read back from the file.
        QCOMPARE(QJsonDocument::fromJson(m_sandbox.request("GET", "/analytics/hits?clear=1").body).array().size(), 2);
        QCOMPARE(m_sandbox.analyticsHits().size(), 0);
        // The list is empty by now, so this also shows that deleting nothing succeeds.
        QCOMPARE(m_sandbox.request("DELETE", "/analytics/hits").status, 200);
    }

    void nmeaRoute()
    {
        QFile file(m_sandbox.nmeaPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting leaves an empty piece after the final line end; the loop skips it, and
        // trimming removes a carriage return.
        const QList<QByteArray> lines = file.readAll().split('\n');
        int rmc = 0, gga = 0;
        QByteArray lastTime;
        for (const QByteArray& raw : lines) {
            const QByteArray line = raw.trimmed();
            if (line.isEmpty())
                continue;
            QVERIFY(line.startsWith('$'));
            const qsizetype star = line.indexOf('*');
            QVERIFY(star > 0);
            // An NMEA checksum is the XOR of the characters between the dollar sign and the
            // asterisk, both left out, so the loop starts at 1 and stops before the star.
            quint8 sum = 0;
            for (qsizetype i = 1; i < star; ++i)
                sum ^= quint8(line.at(i));
            QCOMPARE(line.mid(star + 1).toUInt(nullptr, 16), uint(sum));
            const QList<QByteArray> f = line.left(star).split(',');
            if (f.at(0) == "$GPRMC") {
                ++rmc;
                QCOMPARE(f.at(2), QByteArray("A"));
                // Latitude is written as two digits of degrees followed by minutes: 2825.8 is 28 +
                // 25.8 / 60 = 28.43.
                const double lat = f.at(3).left(2).toDouble() + f.at(3).mid(2).toDouble() / 60.0;
                // Longitude has three digits of degrees: 08123.4 is 81 + 23.4 / 60 = 81.39,
                // negated because the route lies west of Greenwich.
                const double lon = -(f.at(5).left(3).toDouble() + f.at(5).mid(3).toDouble() / 60.0);
                // Around Orlando: the airport and International Drive.
                QVERIFY(std::fabs(lat - 28.43) < 0.1 && std::fabs(lon + 81.39) < 0.15);
                // Each fix needs a time different from the one before it; the first is compared
                // with an empty value.
                QVERIFY(f.at(1) != lastTime);
                lastTime = f.at(1);
            } else if (f.at(0) == "$GPGGA") {
                ++gga;
            }
        }
        QVERIFY(rmc > 600);
        // Fixes come as one RMC and one GGA sentence, so the counts agree. Other sentence types
        // may occur, but their checksums are still checked above.
        QCOMPARE(gga, rmc);
    }

    void stopsCleanlyOnSigterm()
    {
        QTemporaryDir dir;
        QProcess p;
        // Port 0 lets the system choose a free port. The parent given must be this very process,
        // because the sandbox refuses to run for one that did not start it.
        p.start(TestSupport::sandboxBinary(), {"--port", "0", "--data-dir", dir.path(), "--plain-http", "--parent-pid",
                                               QString::number(QCoreApplication::applicationPid())});
        QVERIFY(p.waitForStarted());
        // A complete line may already be buffered, so that is asked first; otherwise each try
        // waits up to 100 ms for more output.
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine() || (p.waitForReadyRead(100) && p.canReadLine()), TestSupport::replyLimitMs());
        QVERIFY(p.readLine().startsWith("http://127.0.0.1:"));
        p.terminate();
        QVERIFY(p.waitForFinished(TestSupport::replyLimitMs()));
        // A process that simply died of the signal would count as a crash, so a normal exit with
        // code 0 shows that the sandbox handled it.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardError().contains("sandbox stopped"));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("--fail FUNCTION=MODE");
        QTest::newRow("unknown option") << QStringList{"--colour", "red"} << 2 << QByteArray("unknown option");
        QTest::newRow("bad failure mode") << QStringList{"--fail", "book=explode"} << 2 << QByteArray("unknown failure mode");
        // 70000 is above 65535, the highest TCP port.
        QTest::newRow("bad port") << QStringList{"--port", "70000"} << 2 << QByteArray("--port");
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QProcess p;
        // Help and error messages may go to different channels; merging them lets one read find
        // either.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(TestSupport::sandboxBinary(), arguments);
        // These runs must end by themselves: a sandbox that started serving despite the bad option
        // would reach the time limit and fail here.
        QVERIFY(p.waitForFinished(TestSupport::replyLimitMs()));
        QCOMPARE(p.exitCode(), exitCode);
        QVERIFY(p.readAll().contains(output));
    }

    void environmentForTheApp()
    {
        const QProcessEnvironment env = SandboxSettings::appEnvironment(m_sandbox);
        QCOMPARE(env.value(QStringLiteral("QUORVEL_SERVICE_ROOT")), m_sandbox.root());
        QCOMPARE(env.value(QStringLiteral("QUORVEL_TRUSTED_CERTIFICATE")), m_sandbox.certificatePath());
        QCOMPARE(env.value(QStringLiteral("QUORVEL_IMAGE_ROOT")), m_sandbox.origin());
        QCOMPARE(env.value(QStringLiteral("QUORVEL_MOBILE_WEB_URL")), m_sandbox.origin() + QStringLiteral("/mobile"));
        // A variable that is not set yields an empty name, which does not exist as a file, so this
        // covers a missing variable too.
        QVERIFY(QFile::exists(env.value(QStringLiteral("QUORVEL_NMEA_FILE"))));
    }
};

QTEST_GUILESS_MAIN(TestSandboxEndpoints)
#include "tst_sandbox_endpoints.moc"
