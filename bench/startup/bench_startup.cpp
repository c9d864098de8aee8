// Times the app from process start to the first frame of its home tab (it prints "first frame"
// then and exits), offscreen, and a bare Qt Quick window of the same size the same way, and
// takes the peak memory of each of those processes; reports the medians and their ratios.
//   bench_startup [--runs N] [--dpi D --width W --height H]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double ms = -1;    // until the program printed "first frame"; -1 when it did not
    double peakMb = 0; // the process's peak resident memory (it exits at that frame)
};

// Starts the program with its output on a pipe, reads until "first frame", then reaps it
// with wait4 for its peak memory (ru_maxrss).
Run startToFirstFrame(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    QList<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString& a : args)
        argBytes.append(a.toLocal8Bit());
    QList<QByteArray> envBytes;
    for (const QString& e : env.toStringList())
        envBytes.append(e.toLocal8Bit());
    std::vector<char*> argv, envp;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    QByteArray text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, n);
        if (run.ms < 0 && text.contains("first frame"))
            run.ms = double(clock.nsecsElapsed()) / 1e6;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid)
        run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return run;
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
    const QString app = QStringLiteral(QUORVEL_APP_PATH), bareWindow = QStringLiteral(BARE_WINDOW_PATH);
    const QStringList appArgs{QStringLiteral("--quit-after-first-frame")};
    startToFirstFrame(app, appArgs, env);
    startToFirstFrame(bareWindow, {}, env);

    QList<double> appTimes, bareTimes, appMemory, bareMemory;
    for (int i = 0; i < runs; ++i) {
        const Run a = startToFirstFrame(app, appArgs, env);
        const Run b = startToFirstFrame(bareWindow, {}, env);
        if (a.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "bench_startup: a program did not draw its first frame\n");
            return 1;
        }
        appTimes.append(a.ms);
        bareTimes.append(b.ms);
        appMemory.append(a.peakMb);
        bareMemory.append(b.peakMb);
    }
    const double appMs = median(appTimes), bare = median(bareTimes);
    const double appMb = median(appMemory), bareMb = median(bareMemory);
    std::printf("start to first frame, %s dpi %sx%s, median of %d runs\n", qPrintable(dpi), qPrintable(width),
                qPrintable(height), runs);
    std::printf("  app home tab      %8.1f ms (min %.1f)\n", appMs, *std::min_element(appTimes.begin(), appTimes.end()));
    std::printf("  bare Qt Quick     %8.1f ms (min %.1f)\n", bare, *std::min_element(bareTimes.begin(), bareTimes.end()));
    std::printf("  ratio app / bare  %8.2f\n", bare > 0 ? appMs / bare : 0.0);
    std::printf("peak memory at the first frame, median of %d runs\n", runs);
    std::printf("  app home tab      %8.1f MB\n", appMb);
    std::printf("  bare Qt Quick     %8.1f MB\n", bareMb);
    std::printf("  ratio app / bare  %8.2f\n", bareMb > 0 ? appMb / bareMb : 0.0);
    return 0;
}
