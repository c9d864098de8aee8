#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestAppStart : public QObject {
    Q_OBJECT

    // Runs the app offscreen with the storage folder `data` and `extra` in its environment,
    // to its first frame and a clean exit; its standard error goes to `err`.
    void runToFirstFrame(const QTemporaryDir& data, const QProcessEnvironment& extra, QByteArray* err)
    {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_DATA_DIR", data.path());
        env.insert(extra);
        app.setProcessEnvironment(env);
        app.start(TestSupport::appBinary(), {"--quit-after-first-frame"});
        QVERIFY(app.waitForStarted());
        QVERIFY(app.waitForFinished(int(60000 * TestSupport::timeScale())));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(app.readAllStandardOutput().contains("first frame"));
        *err = app.readAllStandardError();
    }

private slots:
    void startsOffscreenAndExits()
    {
        QTemporaryDir data;
        QByteArray err;
        runToFirstFrame(data, {}, &err);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!err.contains("Exception occurred") && !err.contains("qrc:/"), err.constData());
    }

    // Another thread may read the environment and the locale without a lock (fontconfig and
    // its XML parser do), so the start changes them, the application object setting the
    // locale included, while its own thread is the only one.
    void changesEnvironmentAndLocaleBeforeAnyOtherThread()
    {
        const QString probe = qEnvironmentVariable("QUORVEL_START_PROBE");
        QVERIFY2(QFileInfo::exists(probe), qPrintable(probe));
        QTemporaryDir data;
        const QString report = data.filePath(QStringLiteral("changes.txt"));
        QProcessEnvironment extra;
        extra.insert("LD_PRELOAD", probe);
        extra.insert("QUORVEL_START_PROBE_FILE", report);
        // The probe comes before the sanitizer's runtime in a sanitizer build.
        extra.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));
        QByteArray err;
        runToFirstFrame(data, extra, &err);
        if (QTest::currentTestFailed())
            return;
        QFile changes(report);
        QVERIFY2(!changes.exists(), changes.open(QIODevice::ReadOnly) ? changes.readAll().constData() : "");
    }
};

QTEST_GUILESS_MAIN(TestAppStart)
#include "tst_appstart.moc"
