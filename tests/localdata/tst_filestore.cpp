/*
 * Checks that a store for one XML file writes, loads and deletes in the order asked, and that a
 * small static key store keeps the shared location list. The file operations only queue work:
 * their results arrive as signals from the event loop, so the tests watch them with QSignalSpy and
 * wait. Failures must also reach the shared error reporter. Before each test the setting data_dir
 * is pointed into a new temporary folder, and the reporter and the static store are emptied, as
 * both outlive a single test.
 */
#include "config/Settings.h"
#include "core/util/FileStore.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/ErrorGuard.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Code gets the index appended: locsText("A", 3) gives A0, A1 and A2. The name holds an accent, an
// escaped ampersand and Japanese characters, so that both encoding and escaping are exercised.
QString locsText(const QString& code, int count = 1)
{
    QString text = "<Locs>";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<Loc Code=\"%1%2\" Name=\"Caf\u00e9 &amp; \u65e5\u672c\"/>").arg(code).arg(i);
    return text + "</Locs>";
}

// Puts bytes on disk without the store, for content that it would not write itself. An older file
// is replaced, and the QFile closes on return, so a load asked for next sees all the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

} // namespace

class TestFileStore : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    // A folder below the temporary one that the fixture does not create, so that a test can see
    // the store make it.
    QString privateDir() const { return m_dir->path() + "/private"; }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        Settings::setValue("data_dir", privateDir());
        UncaughtErrorReporter::instance()->clear();
        StaticStore::clear();
    }
    void cleanup()
    {
        // The settings stop pointing at the folder before it is deleted together with its files.
        Settings::reset();
        delete m_dir;
        m_dir = nullptr;
    }

    void nameResolvesInThePrivateFolder()
    {
        // Setting the file name is what creates the folder. The file itself does not exist yet, so
        // there is neither a date nor data.
        QVERIFY(!QDir(privateDir()).exists());
        FileStore store;
        store.setFileName("locations.xml");
        QVERIFY(QDir(privateDir()).exists());
        QCOMPARE(store.filePath(), QDir(privateDir()).filePath("locations.xml"));
        QVERIFY(!store.fileModfiedDate().has_value());
        QVERIFY(!store.hasData());
    }

    void writesAndReadsBackUtf8()
    {
        FileStore store;
        store.setFileName("locations.xml");
        QSignalSpy stored(&store, &FileStore::stored);
        QSignalSpy complete(&store, &FileStore::complete);
        const QList<XmlElement> list = XmlElement::parseList(locsText("A", 3));
        // The load is asked for without waiting for the write, and still has to read what was just
        // stored.
        store.storeData(XmlElement::listToXmlString(list));
        store.loadData();
        QCOMPARE(stored.count(), 0); // outcomes come from the event loop
        QCOMPARE(complete.count(), 0);
        QVERIFY(complete.wait(5000));
        // The write was asked for first, so its signal must already be there when the load
        // completes.
        QCOMPARE(stored.count(), 1);
        QCOMPARE(stored.first().first().toBool(), true);
        QVERIFY(store.hasData());
        // One element, the root Locs; the three locations are its children.
        QCOMPARE(store.data().size(), 1);
        QVERIFY(store.data().first().isEquivalent(list.first()));
        QCOMPARE(store.data().first().childAt(0).attribute("Name"), QStringLiteral("Caf\u00e9 & \u65e5\u672c"));

        QFile f(store.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The raw bytes are compared as well, because a wrong encoding used both for writing and
        // reading would pass the round trip.
        QVERIFY(f.readAll().contains("Caf\xc3\xa9 &amp; \xe6\x97\xa5\xe6\x9c\xac"));
        // The date is the file's own modification time (set here, as the file system's clock
        // is not the test's), and a later write gives the file a new one.
        const QDateTime earlier(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        QVERIFY(f.setFileTime(earlier, QFileDevice::FileModificationTime));
        QCOMPARE(store.fileModfiedDate().value_or(QDateTime()), earlier);
        // Closed before the store writes again, as some platforms do not let an open file be
        // replaced.
        f.close();
        store.storeData(XmlElement::listToXmlString(list));
        QVERIFY(stored.wait(5000));
        QVERIFY(store.fileModfiedDate().has_value());
        QVERIFY(*store.fileModfiedDate() > earlier);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void operationsKeepTheirOrder()
    {
        FileStore store;
        store.setFileName("order.xml");
        QSignalSpy complete(&store, &FileStore::complete);
        // Six operations are queued without a return to the event loop. The two loads give two
        // complete signals; the last must find THIRD, so the delete may neither overtake the store
        // before it nor fall behind the one after it.
        store.storeData(locsText("FIRST"));
        store.storeData(locsText("SECOND"));
        store.loadData();
        store.deleteFile();
        store.storeData(locsText("THIRD"));
        store.loadData();
        QTRY_COMPARE(complete.count(), 2);
        QCOMPARE(store.data().first().childAt(0).attribute("Code"), QStringLiteral("THIRD0"));
        QVERIFY(QFile::exists(store.filePath()));
        QSignalSpy deleted(&store, &FileStore::deleted);
        store.deleteFile();
        QVERIFY(deleted.wait(5000));
        QVERIFY(!QFile::exists(store.filePath()));
        QVERIFY(!store.fileModfiedDate().has_value());
    }

    void malformedFileIsReportedAndKeepsTheData()
    {
        FileStore store;
        store.setFileName("locations.xml");
        // The name is set first, since that gives the path and makes the folder this helper writes
        // into.
        writeFile(store.filePath(), locsText("GOOD").toUtf8());
        QSignalSpy complete(&store, &FileStore::complete);
        QSignalSpy failed(&store, &FileStore::loadFailed);
        store.loadData();
        QVERIFY(complete.wait(5000));

        writeFile(store.filePath(), "<Locs><Loc Code=\"TPA\"/>"); // cut short
        store.loadData();
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first().first().value<FileStore::Failure>(), FileStore::Failure::Malformed);
        // A failed load emits no complete and leaves the data of the last good one, GOOD0, in
        // place.
        QCOMPARE(complete.count(), 1);
        QCOMPARE(store.data().first().childAt(0).attribute("Code"), QStringLiteral("GOOD0"));
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        QVERIFY(UncaughtErrorReporter::instance()->reported().first().contains("Malformed"));
    }

    // The file's bytes are read as XML says; bytes that are no valid UTF-8 are malformed, not
    // read with replacement characters.
    void bytesAreDecodedStrictly()
    {
        FileStore store;
        store.setFileName("locations.xml");
        QSignalSpy complete(&store, &FileStore::complete);
        QSignalSpy failed(&store, &FileStore::loadFailed);
        // The byte E9 is an e with an acute accent in the declared ISO-8859-1, so this load
        // succeeds.
        writeFile(store.filePath(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Locs><Loc Name=\"Caf\xE9\"/></Locs>");
        store.loadData();
        QVERIFY(complete.wait(5000));
        QCOMPARE(store.data().first().childAt(0).attribute("Name"), QStringLiteral("Caf\u00e9"));
        // The same byte without a declaration is read as UTF-8, the default of XML. There it opens
        // a sequence of three bytes, but a quote follows, so the text is invalid.
        writeFile(store.filePath(), "<Locs><Loc Name=\"Caf\xE9\"/></Locs>");
        store.loadData();
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first().first().value<FileStore::Failure>(), FileStore::Failure::Malformed);
        QCOMPARE(store.data().first().childAt(0).attribute("Name"), QStringLiteral("Caf\u00e9"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().value(0).contains("not valid UTF-8"));
    }

    void missingFileIsReported()
    {
        FileStore store;
        store.setFileName("absent.xml");
        QSignalSpy failed(&store, &FileStore::loadFailed);
        store.loadData();
        QVERIFY(failed.wait(5000));
        // A file that is not there counts as unreadable, which a caller can tell apart from a
        // damaged one.
        QCOMPARE(failed.first().first().value<FileStore::Failure>(), FileStore::Failure::Unreadable);
        QVERIFY(!store.hasData());
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
    }

    void failedWriteIsReportedAndChangesNothing()
    {
        FileStore store;
        store.setFileName("taken");
        QVERIFY(QDir().mkpath(store.filePath())); // a folder stands where the file would go
        QSignalSpy stored(&store, &FileStore::stored);
        store.storeData(locsText("X"));
        QVERIFY(stored.wait(5000));
        // The signal stored comes for a failed write too; its argument tells the outcome.
        QCOMPARE(stored.first().first().toBool(), false);
        QVERIFY(QFileInfo(store.filePath()).isDir());
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
    }

    void compareDates_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<int>("expected");
        const qint64 t = 1700000000000;
        // One millisecond is enough to make a difference, so a comparison rounded to seconds would
        // fail here. The result is 1 when the first date is the later one.
        QTest::newRow("one ms later") << t + 1 << t << 1;
        QTest::newRow("one ms earlier") << t << t + 1 << -1;
        QTest::newRow("same ms") << t << t << 0;
    }
    void compareDates()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(int, expected);
        QCOMPARE(FileStore::compareDates(QDateTime::fromMSecsSinceEpoch(a), QDateTime::fromMSecsSinceEpoch(b)), expected);
    }

    void staticStoreKeys()
    {
        QVERIFY(!StaticStore::getData("never").isValid());
        QVERIFY(!StaticStore::locationsData().has_value());
        StaticStore::addData("k", 1);
        // A second value under the same key replaces the first, even with another type.
        StaticStore::addData("k", QStringLiteral("two"));
        QCOMPARE(StaticStore::getData("k").toString(), QStringLiteral("two"));

        const QList<XmlElement> list = XmlElement::parseList(locsText("S"));
        StaticStore::setLocationsData(list);
        QCOMPARE(StaticStore::locationsData()->first(), list.first()); // the same shared element
        // The location list lives under an ordinary key. If something else is put there, the typed
        // getter gives no value instead of an empty list.
        StaticStore::addData(StaticStore::LOCATIONS_DATA, QStringLiteral("not a list"));
        QVERIFY(!StaticStore::locationsData().has_value());
    }
};

// Nothing here needs a window, but the signals need the event loop of a core application.
QTEST_GUILESS_MAIN(TestFileStore)
#include "tst_filestore.moc"
