// The database when SQLite cannot be loaded: opening it fails with the reason and every
// statement is refused, instead of the app failing to start. A process of its own, since the
// library is loaded once per process.
#include "platform/sql/SqliteDatabase.h"
#include "platform/sql/SqliteLibrary.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSqliteMissing : public QObject {
    Q_OBJECT
private slots:
    void openFailsWithTheReason()
    {
        SqliteLibrary::setFileName(QStringLiteral("/nonexistent/libsqlite3.so.0"));
        QTemporaryDir dir;
        sql::SqliteDatabase db;
        bool called = false, opened = true;
        QString error;
        db.open(dir.filePath(QStringLiteral("reservations.db")), [&](bool ok, const QString& why) {
            called = true;
            opened = ok;
            error = why;
        });
        QVERIFY(!called); // never before the call has returned
        QTRY_VERIFY(called);
        QVERIFY(!opened);
        QVERIFY2(error.startsWith("SQLite could not be loaded"), qPrintable(error));
        QVERIFY(!SqliteLibrary::get());

        bool answered = false;
        sql::SqlResult result;
        db.execute(QStringLiteral("SELECT 1"), {}, [&](const sql::SqlResult& r) {
            answered = true;
            result = r;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, QStringLiteral("The database is not open"));
    }
};

QTEST_GUILESS_MAIN(TestSqliteMissing)
#include "tst_sqlitemissing.moc"
