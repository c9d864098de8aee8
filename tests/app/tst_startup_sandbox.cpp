#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The app itself against the sandbox service, as tools/run.sh starts it: the start-up sends
// the version request and the location request once each, and the home tab shows.
class TestStartupSandbox : public QObject {
    Q_OBJECT
private slots:
    void startsAgainstTheSandbox()
    {
        SandboxProcess sandbox;
        QVERIFY2(sandbox.start(), qPrintable(sandbox.errorString()));
        QTemporaryDir data;
        const QString shot = QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).filePath("screenshots/app_sandbox_start.png");
        QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).mkpath("screenshots");
        QFile::remove(shot);

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(SandboxSettings::appEnvironment(sandbox));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_DATA_DIR", data.path());
        app.setProcessEnvironment(env);
        app.start(TestSupport::appBinary(),
                  {"--quit-after-ms", QString::number(2500 * TestSupport::timeScale()), "--screenshot", shot});
        QVERIFY(app.waitForStarted());
        QVERIFY(app.waitForFinished(60000));
        const QByteArray err = app.readAllStandardError();
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, err.constData());
        QVERIFY(app.readAllStandardOutput().contains("first frame"));
        QVERIFY2(!err.contains("Exception occurred") && !err.contains("qrc:/"), err.constData());
        // Nor Qt's complaints about objects: a connection to nothing at the quit (network
        // managers outliving the application object), a child made on another thread.
        QVERIFY2(!err.contains("QObject"), err.constData());

        QFile logFile(QDir(sandbox.dataDir()).filePath("sandbox.log"));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(logFile.readAll());
        QCOMPARE(log.count(QStringLiteral("service getmobileappversion: ok")), 1);
        QCOMPARE(log.count(QStringLiteral("service locations: ok")), 1);
        QCOMPARE(log.count(QStringLiteral("service getmobileappversion")), 1);
        QCOMPARE(log.count(QStringLiteral("service locations")), 1);
        // The list arrived and was cached.
        QVERIFY(QFile::exists(QDir(data.path()).filePath("locations.xml")));
        QVERIFY(QFile::exists(QDir(data.path()).filePath("reservations.db")));
        const QImage picture(shot);
        QCOMPARE(picture.size(), QSize(320, 480));
        // The splash has gone: most of the window differs from its picture.
        const QImage splash = QImage(QStringLiteral(":/skins/splash/dpi160/SplashImage160.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(splash.size(), picture.size());
        const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
        qint64 differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != splash.pixel(x, y);
        QVERIFY2(differing > shown.width() * shown.height() / 2, qPrintable(QString::number(differing)));
    }
};

QTEST_GUILESS_MAIN(TestStartupSandbox)
#include "tst_startup_sandbox.moc"
