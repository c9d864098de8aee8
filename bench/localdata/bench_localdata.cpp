// Plain timed program; prints the median of several runs of each piece of work and the
// ratio against the same work done by a command-line program on the same file.
//   bench_localdata [runs]
#include "config/Settings.h"
#include "core/sql/SQLManager.h"
#include "core/util/FileStore.h"
#include "core/util/StaticStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The report labels spell out 10,000 and 1,000 as fixed text, so a change to either constant needs
// its label changed too.
constexpr int kLocations = 10000;
constexpr int kReservations = 1000;

// Sorts its own copy. An even count gives the upper of the two middle values: for 4 runs, index 2.
// An empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Times each whole call of work, with no warm-up run; the median keeps one slow first run from
// setting the result.
double timeRuns(int runs, const std::function<void()>& work)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.append(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

// Spins the event loop until `done` holds.
void waitFor(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // An interval of 0 checks the condition on every pass of the event loop, so little waiting is
    // added to the timed work. There is no time limit: the condition has to come true for this to
    // return.
    poll.start(0);
    if (!done())
        loop.exec();
}

void runProgram(const QString& program, const QStringList& args, const QString& stdinFile = {})
{
    QProcess p;
    if (!stdinFile.isEmpty())
        p.setStandardInputFile(stdinFile);
    // Output goes to the null device, so the time does not include passing it back to this
    // process. Starting the program is part of the time.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
}

QString locationList()
{
    QString text = QStringLiteral("<Locs>\n");
    for (int i = 0; i < kLocations; ++i) {
        // The first arg() fills every %1, the second fills %2 with four padded digits: i = 42
        // gives Code L42 and Phone (407) 555-0042. The &amp; makes a parser decode an entity in
        // each row.
        text += QStringLiteral("  <Loc Code=\"L%1\" Name=\"LOCATION NUMBER %1\" CountryName=\"UNITED STATES\" "
                               "StateName=\"Florida\" State=\"FL\" City=\"Orlando\" Addr1=\"%1 Airport Blvd\" "
                               "Addr2=\"Suite &amp; Co\" ZIP=\"32827\" Phone=\"(407) 555-%2\" Lat=\"28.4%1\" "
                               "Long=\"-81.3%1\" Metro=\"Orlando\" Descr=\"Counter in the terminal\" "
                               "LocationImportantInstruction=\"Take the shuttle\" DebitCardPolicyText=\"Debit cards "
                               "accepted with conditions\"/>\n")
                    .arg(i)
                    .arg(i % 10000, 4, 10, QLatin1Char('0'));
    }
    return text + QStringLiteral("</Locs>\n");
}

QString reservationText(int i)
{
    return QStringLiteral("<Reservation ConfirmationNumber=\"C%1\" FName=\"Ann\" LName=\"O'Neil\" Email=\"a@b.c\" "
                          "PkupLoc=\"MCO\" RetLoc=\"MCO\" PkupDate=\"05/14/2024 09:30 AM\" Amount=\"318.50\">"
                          "<Charges><Charge a=\"Tax\" b=\"12.00\"/></Charges><Incrementals/></Reservation>")
        .arg(i);
}

void report(const char* what, double ours, const char* program, double theirs)
{
    // A time of 0 stands for a program that was not found; the ratio then prints as 0.00 instead
    // of dividing by zero.
    std::printf("%-44s %9.2f ms   %-16s %9.2f ms   ratio %.2f\n", what, ours, program, theirs,
                theirs > 0 ? ours / theirs : 0.0);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // No argument gives 3 runs; text that is not a number converts to 0 and is raised to 1.
    const int runs = qMax(1, app.arguments().value(1, QStringLiteral("3")).toInt());
    QTemporaryDir dir;
    Settings::setValue(QStringLiteral("data_dir"), dir.path());

    // The location cache: read and parse the file, then put the list into the store.
    FileStore store;
    store.setFileName(QStringLiteral("locations.xml"));
    store.storeData(locationList());
    // The write has to finish before the file's size is read and the timed loads begin.
    store.waitForDone();
    const QString cachePath = store.filePath();
    std::printf("cache file: %lld bytes, %d locations; %d runs, medians\n",
                (long long)QFileInfo(cachePath).size(), kLocations, runs);
    const double ours = timeRuns(runs, [&] {
        bool done = false;
        // Connected before loadData() so the signal cannot be missed. The lambda holds a reference
        // to this run's done, so it is disconnected before done goes out of scope.
        auto c = QObject::connect(&store, &FileStore::complete, &store, [&] {
            StaticStore::setLocationsData(store.data());
            done = true;
        });
        store.loadData();
        waitFor([&] { return done; });
        QObject::disconnect(c);
    });
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const double lint = xmllint.isEmpty() ? 0 : timeRuns(runs, [&] { runProgram(xmllint, {"--noout", cachePath}); });
    report("read + parse + store 10,000 locations", ours, "xmllint --noout", lint);
    QFile cache(cachePath);
    const QString cacheText = cache.open(QIODevice::ReadOnly) ? QString::fromUtf8(cache.readAll()) : QString();
    // The text was read once above, so this leaves out the disk and the wait for the signal.
    const double parseOnly = timeRuns(runs, [&] { StaticStore::setLocationsData(XmlElement::parseList(cacheText)); });
    report("  of which parsing the text alone", parseOnly, "xmllint --noout", lint);

    // The reservations database: 1,000 inserts, each its own statement, then one listing.
    int round = 0;
    const double sqlOurs = timeRuns(runs, [&] {
        // Each run gets its own directory (db0, db1, ...), set before getInstance(), so its row
        // count starts from nothing. releaseInstance() ends the run so the next one can start
        // anew.
        Settings::setValue(QStringLiteral("data_dir"), dir.path() + QStringLiteral("/db%1").arg(round++));
        SQLManager* sql = SQLManager::getInstance();
        waitFor([&] { return sql->isOpen(); });
        for (int i = 0; i < kReservations; ++i)
            sql->addItem({XmlElement::parse(reservationText(i)), QStringLiteral("C%1").arg(i)});
        bool done = false;
        // A completion with any other row count does not end the wait; only a listing of all the
        // inserted rows does.
        auto c = QObject::connect(sql, &SQLManager::complete, sql, [&] { done = sql->rows().size() == kReservations; });
        sql->getReservations();
        waitFor([&] { return done; });
        QObject::disconnect(c);
        SQLManager::releaseInstance();
    });
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    double sqlTheirs = 0;
    if (!sqlite3.isEmpty()) {
        const QString script = dir.filePath(QStringLiteral("script.sql"));
        QFile f(script);
        if (f.open(QIODevice::WriteOnly)) {
            // The script is built from the app's own table and select statements and written
            // before timing, so sqlite3 does comparable work.
            QString sqlText = SQLManager::CREATE_TABLE_SQL + QLatin1Char('\n');
            for (int i = 0; i < kReservations; ++i) {
                QString xml = XmlElement::parse(reservationText(i)).toXmlString();
                // Doubling the quote turns O'Neil into O''Neil, as an SQL string needs. The second
                // arg() runs over the inserted XML as well, which works because that XML holds no
                // % marker.
                sqlText += QStringLiteral("INSERT INTO reservations (reservation, code) VALUES ('%1', 'C%2');\n")
                               .arg(xml.replace(QLatin1Char('\''), QStringLiteral("''")))
                               .arg(i);
            }
            sqlText += SQLManager::SELECT_SQL + QLatin1Char('\n');
            f.write(sqlText.toUtf8());
            f.close();
        }
        sqlTheirs = timeRuns(runs, [&] {
            // round carries on from the runs above, so each run gets a new file: after 3 runs the
            // first is cli3.db.
            const QString db = dir.filePath(QStringLiteral("cli%1.db").arg(round++));
            runProgram(sqlite3, {db}, script);
        });
    }
    report("add 1,000 reservations, then list them", sqlOurs, "sqlite3", sqlTheirs);
    std::printf("(each insert is its own transaction, as in the app; the time is mostly the disk's sync)\n");
    return 0;
}
