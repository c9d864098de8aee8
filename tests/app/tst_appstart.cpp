/*
 * Runs the built application as a child process on the offscreen platform and checks that it
 * reports a first frame, ends by itself with code 0 and leaves no error text.
 */
#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestAppStart : public QObject {
    Q_OBJECT
private slots:
    void startsOffscreenAndExits()
    {
        QTemporaryDir data;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_DATA_DIR", data.path());
        app.setProcessEnvironment(env);
        app.start(TestSupport::appBinary(), {"--quit-after-first-frame"});
        QVERIFY(app.waitForStarted());
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(app.readAllStandardOutput().contains("first frame"));
        const QByteArray err = app.readAllStandardError();
        // QML warnings name their qrc:/ file on standard error but do not change the exit code.
        QVERIFY2(!err.contains("Exception occurred") && !err.contains("qrc:/"), err.constData());
    }
};

QTEST_GUILESS_MAIN(TestAppStart)
#include "tst_appstart.moc"
