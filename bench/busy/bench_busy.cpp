// Plain timed program: the CPU time the process spends while the app's busy indicator spins on
// a screen of its own size (320 x 480, a real window: the X display of DISPLAY, else a
// virtual one that it starts itself with Xvfb), against the same screen with the indicator
// hidden. Each run is a child process that shows the screen, waits for it to settle, then
// counts its own CPU time (every thread: the GUI thread, the render thread and any threads of
// the GL driver) over a fixed time.
//   bench_busy [--runs N] [--seconds S]
// QUORVEL_BENCH_UNPACED=1 leaves out the app's frame pacing (FramePacing), for a comparison.
#include "app/FramePacing.h"
#include "app/QmlModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(Quorvel_ScreensPlugin)

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The measured process: a white screen with a line of text and the busy indicator, shown or
// hidden. Prints "cpu SECONDS WALL" and exits.
int child(int argc, char* argv[], bool busy, double seconds)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    // As the app does (src/app/main.cpp): frames paced to the screen's rate.
    if (!qEnvironmentVariableIsSet("QUORVEL_BENCH_UNPACED"))
        FramePacing::apply();
    QmlModule::registerTypes();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(320, 480);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Quorvel.Screens\n"
                                     "Item {\n"
                                     "  Text { x: 10; y: 10; text: \"Locations\"; font.pixelSize: 20 }\n"
                                     "  LocationsBusyIndicator { anchors.centerIn: parent; text: \"Loading...\"; visible: %1 }\n"
                                     "}\n")
                          .arg(busy ? QStringLiteral("true") : QStringLiteral("false"))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/bench/busy.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "bench_busy: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    window.show();

    double startCpu = 0;
    QElapsedTimer wall;
    std::atomic<int> frames{0};
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; }, Qt::DirectConnection);
    // Half a second to settle (first frames, fonts, the window's mapping), then the count.
    QTimer::singleShot(500, &app, [&] {
        startCpu = cpuSeconds();
        frames = 0;
        wall.start();
        QTimer::singleShot(int(seconds * 1000), &app, [&] {
            std::printf("cpu %.4f %.4f %d\n", cpuSeconds() - startCpu, double(wall.nsecsElapsed()) / 1e9, frames.load());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    return app.exec();
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Cores busy (CPU seconds per wall second) of one child run; -1 when it failed.
double runChild(const QString& self, bool busy, double seconds, const QProcessEnvironment& env, double* framesPerSecond)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(self, {QStringLiteral("--child"), busy ? QStringLiteral("busy") : QStringLiteral("idle"), QStringLiteral("--seconds"),
                   QString::number(seconds)});
    if (!p.waitForFinished(int(seconds * 1000) + 30000))
        return -1;
    const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words.at(0) != "cpu")
        return -1;
    const double wall = words.at(2).toDouble();
    if (framesPerSecond)
        *framesPerSecond = wall > 0 ? words.at(3).toDouble() / wall : 0;
    return wall > 0 ? words.at(1).toDouble() / wall : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 5;
    double seconds = 3;
    bool isChild = false, busy = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::max(0.5, atof(argv[++i]));
        else if (a == "--child" && i + 1 < argc) {
            isChild = true;
            busy = QByteArray(argv[++i]) == "busy";
        }
    }
    if (isChild)
        return child(argc, argv, busy, seconds);

    QCoreApplication core(argc, argv);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A virtual X display of its own when there is none.
    QProcess xvfb;
    if (!env.contains(QStringLiteral("DISPLAY"))) {
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
            number += xvfb.readAllStandardOutput();
        if (number.trimmed().isEmpty()) {
            std::fprintf(stderr, "bench_busy: no DISPLAY and Xvfb did not start\n");
            return 1;
        }
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    }
    const QString self = QCoreApplication::applicationFilePath();
    QList<double> busyCores, idleCores, busyFps, idleFps;
    for (int i = 0; i < runs; ++i) {
        double fb = 0, fi = 0;
        const double b = runChild(self, true, seconds, env, &fb);
        const double idle = runChild(self, false, seconds, env, &fi);
        busyFps.append(fb);
        idleFps.append(fi);
        if (b < 0 || idle < 0) {
            std::fprintf(stderr, "bench_busy: a run did not finish\n");
            return 1;
        }
        busyCores.append(b);
        idleCores.append(idle);
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    const double b = median(busyCores), idle = median(idleCores);
    std::printf("CPU while shown, 320x480 real window on %s, median of %d runs of %.1f s\n",
                qPrintable(env.value(QStringLiteral("DISPLAY"))), runs, seconds);
    std::printf("  busy indicator    %8.3f cores, %5.1f frames a second\n", b, median(busyFps));
    std::printf("  idle screen       %8.3f cores, %5.1f frames a second\n", idle, median(idleFps));
    // An idle screen costs next to nothing: the ratio counts it as at least 1 ms a second.
    std::printf("  ratio busy / idle %8.1f\n", b / std::max(idle, 0.001));
    return 0;
}
