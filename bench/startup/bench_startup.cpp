// Times the app from process start to the first frame of its home tab (it prints "first frame"
// then), offscreen, and a bare Qt Quick window of the same size the same way; reports the
// medians and their ratio.
//   bench_startup [--runs N] [--dpi D --width W --height H]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Milliseconds until the program printed "first frame"; -1 when it did not.
double timeToFirstFrame(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return -1;
    QByteArray out;
    double ms = -1;
    while (ms < 0 && p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        if (out.contains("first frame"))
            ms = double(clock.nsecsElapsed()) / 1e6;
    }
    p.waitForFinished(30000);
    return ms;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication core(argc, argv);
    int runs = 10;
    QString dpi = QStringLiteral("160"), width = QStringLiteral("320"), height = QStringLiteral("480");
    const QStringList args = core.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--dpi"))
            dpi = args.at(++i);
        else if (args.at(i) == QLatin1String("--width"))
            width = args.at(++i);
        else if (args.at(i) == QLatin1String("--height"))
            height = args.at(++i);
    }
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("QUORVEL_DATA_DIR"), data.path());
    env.insert(QStringLiteral("QUORVEL_DPI"), dpi);
    env.insert(QStringLiteral("QUORVEL_WIDTH"), width);
    env.insert(QStringLiteral("QUORVEL_HEIGHT"), height);
    // Nothing answers here: the start-up requests fail at once and cost no waiting.
    env.insert(QStringLiteral("QUORVEL_SERVICE_ROOT"), QStringLiteral("http://127.0.0.1:9/RESTService.svc/"));

    // One unmeasured start of each, so that both read warm files.
    timeToFirstFrame(QStringLiteral(QUORVEL_APP_PATH), {QStringLiteral("--quit-after-first-frame")}, env);
    timeToFirstFrame(QStringLiteral(BARE_WINDOW_PATH), {}, env);

    QList<double> appTimes, bareTimes;
    for (int i = 0; i < runs; ++i) {
        const double a = timeToFirstFrame(QStringLiteral(QUORVEL_APP_PATH), {QStringLiteral("--quit-after-first-frame")}, env);
        const double b = timeToFirstFrame(QStringLiteral(BARE_WINDOW_PATH), {}, env);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: a program did not draw its first frame\n");
            return 1;
        }
        appTimes.append(a);
        bareTimes.append(b);
    }
    const double appMs = median(appTimes), bare = median(bareTimes);
    std::printf("start to first frame, %s dpi %sx%s, median of %d runs\n", qPrintable(dpi), qPrintable(width),
                qPrintable(height), runs);
    std::printf("  app home tab      %8.1f ms (min %.1f)\n", appMs, *std::min_element(appTimes.begin(), appTimes.end()));
    std::printf("  bare Qt Quick     %8.1f ms (min %.1f)\n", bare, *std::min_element(bareTimes.begin(), bareTimes.end()));
    std::printf("  ratio app / bare  %8.2f\n", bare > 0 ? appMs / bare : 0.0);
    return 0;
}
