// The sandbox a test starts ends with the test process, however that ends: a test killed by
// its runner (or by Qt Test's watchdog) leaves no sandbox running.

#include "SandboxProcess.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>

namespace {

// Set in the environment of the copy of this program that stands for a test: it starts a
// sandbox as tests do, prints "PID PORT" of it and waits to be killed.
const char kStarterVariable[] = "QUORVEL_LIFETIME_STARTER";

int runStarter()
{
    SandboxProcess sandbox;
    if (!sandbox.start()) {
        std::fprintf(stderr, "starter: %s\n", qPrintable(sandbox.errorString()));
        return 1;
    }
    std::printf("%lld %d\n", static_cast<long long>(sandbox.processId()), int(sandbox.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Whether process `pid` has ended (a zombie not yet reaped by whoever took it in counts).
bool ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

QByteArray commandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().replace('\0', ' ') : QByteArray();
}

} // namespace

class TestSandboxLifetime : public QObject {
    Q_OBJECT

private slots:
    void endsWhenItsTestIsKilled()
    {
        QProcess starter;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kStarterVariable), QStringLiteral("1"));
        starter.setProcessEnvironment(env);
        starter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        starter.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(starter.waitForStarted());
        const int limit = 2 * TestSupport::replyLimitMs();
        QTRY_VERIFY_WITH_TIMEOUT(starter.canReadLine() || starter.state() != QProcess::Running, limit);
        const QList<QByteArray> fields = starter.readLine().trimmed().split(' ');
        QCOMPARE(fields.size(), 2);
        const qint64 pid = fields.at(0).toLongLong();
        QVERIFY(pid > 1);
        QVERIFY2(commandLine(pid).contains("quorvel-sandbox"), commandLine(pid).constData());
        QVERIFY(!ended(pid));

        // The test is killed as its runner kills it: no clean-up of its own runs.
        QCOMPARE(::kill(pid_t(starter.processId()), SIGKILL), 0);
        QVERIFY(starter.waitForFinished(limit));
        QCOMPARE(starter.exitStatus(), QProcess::CrashExit);
        QTRY_VERIFY_WITH_TIMEOUT(ended(pid), limit);
    }

    // A sandbox told to end with a process that is not (or no longer) its parent does not start.
    void refusesAParentThatIsNotItsOwn()
    {
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(other.waitForStarted());
        QTemporaryDir dir;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(TestSupport::sandboxBinary(), {"--port", "0", "--data-dir", dir.path(), "--plain-http", "--parent-pid",
                                               QString::number(other.processId())});
        QVERIFY(p.waitForFinished(TestSupport::replyLimitMs()));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAll().contains("which started the sandbox, has ended"));
        other.kill();
        QVERIFY(other.waitForFinished());
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kStarterVariable))
        return runStarter();
    TestSandboxLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sandbox_lifetime.moc"
