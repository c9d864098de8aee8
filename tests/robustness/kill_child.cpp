// Test helper for tst_killed: does the work that a kill must not spoil, again and again until
// it is killed, and says on standard output what has been completed.
//   kill_child cache COUNT   writes the location cache through FileStore, list A and list B of
//                            COUNT locations in turn; "stored A" / "stored B" after each write
//   kill_child db            runs reservation statements through SQLManager; "added CODE",
//                            "updated CODE" and "removed CODE" once each is committed
// The private storage folder is the setting data_dir (QUORVEL_DATA_DIR).
#include "KillWork.h"

#include "config/Settings.h"
#include "core/sql/SQLManager.h"
#include "core/util/FileStore.h"
#include "core/web/StaticLoader.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeCacheForever(int count)
{
    auto* store = new FileStore(qApp);
    store->setFileName(StaticLoader::LOCATIONS_FILE);
    const QString lists[2] = {KillWork::cacheText(u'A', count), KillWork::cacheText(u'B', count)};
    auto next = std::make_shared<int>(0);
    QObject::connect(store, &FileStore::stored, store, [store, lists, next](bool ok) {
        if (!ok)
            qFatal("a cache write failed");
        say(QByteArray("stored ") + (*next % 2 == 0 ? "A" : "B"));
        ++*next;
        store->storeData(lists[*next % 2]);
    });
    store->storeData(lists[0]);
}

// Adds rows one after another; before each add it updates the row added before it, and every
// third time it removes the row added three steps earlier. The database runs the statements
// in order, so the add's report means the update and the removal before it are committed too.
void runStatementsForever(int first)
{
    SQLManager* db = SQLManager::getInstance();
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [db, step](int n) {
        QByteArrayList done;
        if (n > 0) {
            db->updateItem(ReservationRecord(KillWork::reservation(n - 1, 2), KillWork::code(n - 1)));
            done << "updated " + KillWork::code(n - 1).toLatin1();
        }
        if (n >= 3 && n % 3 == 0) {
            db->removeItem(ReservationRecord(XmlElement(), KillWork::code(n - 3)));
            done << "removed " + KillWork::code(n - 3).toLatin1();
        }
        db->addItem(ReservationRecord(KillWork::reservation(n, 1), KillWork::code(n)), [step, n, done](bool ok) {
            if (!ok)
                qFatal("an insert failed");
            for (const QByteArray& line : done)
                say(line);
            say("added " + KillWork::code(n).toLatin1());
            (*step)(n + 1);
        });
    };
    (*step)(first);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Settings::load(); // as the app starts: the settings, and what the platform takes from them
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("cache"))
        writeCacheForever(args.value(2, QStringLiteral("20000")).toInt());
    else if (mode == QLatin1String("db"))
        runStatementsForever(args.value(2, QStringLiteral("0")).toInt());
    else
        qFatal("usage: kill_child cache COUNT | db FIRST");
    say("ready");
    return app.exec();
}
