/*
 * Drives SQLManager, which keeps reservation rows in an SQLite file, with inserts, updates,
 * removals and row queries, and compares the resulting rows with what the same steps should give.
 * The work is asynchronous: a call returns at once, and its outcome arrives through the event loop
 * as a signal or callback, so the tests wait before they look. The manager is one shared instance,
 * which cleanup() releases before the test's folder is removed. Two tests read the file with the
 * sqlite3 C API instead, so that the schema and rows are checked independently of the manager. The
 * last test uses sql::SqliteDatabase directly.
 */
#include "config/Settings.h"
#include "core/sql/SQLManager.h"
#include "platform/sql/SqliteDatabase.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// The last name serves as a version mark: tests store the same code with another name, such as
// "Jones" for "Smith", and read LName back to see which version a row holds. The two children stay
// empty.
XmlElement reservation(const QString& code, const QString& lastName = QStringLiteral("Smith"))
{
    XmlElement r = XmlElement::create(QStringLiteral("Reservation"));
    r.setAttribute(QStringLiteral("ConfirmationNumber"), code);
    r.setAttribute(QStringLiteral("LName"), lastName);
    r.appendChild(QStringLiteral("Charges"));
    r.appendChild(QStringLiteral("Incrementals"));
    return r;
}

// Keeps the order and any duplicates, so comparing the result with a list checks both the rows and
// their sequence.
QStringList codesOf(const QList<ReservationRow>& rows)
{
    QStringList out;
    for (const ReservationRow& row : rows)
        out.append(row.code);
    return out;
}

} // namespace

class TestSqlManager : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;

    // Generous: every statement is its own transaction on disk, slow on a loaded machine.
    static constexpr int kWaitMs = 60000;

    // Getting the instance also starts the open, which finishes only while the event loop runs,
    // hence the wait. Its result is dropped: after a timeout the manager is returned still closed,
    // and tests that depend on the open state check isOpen() themselves.
    SQLManager* openedManager()
    {
        SQLManager* sql = SQLManager::getInstance();
        if (!sql->isOpen())
            (void)QTest::qWaitFor([sql] { return sql->isOpen(); }, kWaitMs * TestSupport::timeScale());
        return sql;
    }

    // Runs a row query and waits for its result.
    QList<ReservationRow> listRows(SQLManager* sql)
    {
        // The spy has to exist before the query is made, or the signal could be missed. After a
        // timeout the rows returned are whatever the manager held before.
        QSignalSpy spy(sql, &SQLManager::complete);
        sql->getReservations();
        if (!spy.wait(kWaitMs * TestSupport::timeScale()))
            qWarning("no row query result");
        return sql->rows();
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        // Must be set before the first getInstance() of a test, because the manager opens its file
        // in this folder.
        Settings::setValue("data_dir", m_dir->path() + "/private");
    }
    void cleanup()
    {
        // The release runs the queued statements and closes the file, so it has to come while the
        // folder and its setting still exist.
        SQLManager::releaseInstance();
        Settings::reset();
        delete m_dir;
        m_dir = nullptr;
    }

    void createsTheTableInThePrivateFolder()
    {
        SQLManager* sql = openedManager();
        QVERIFY(sql->isOpen());
        listRows(sql); // the table statement has run before this query
        const QString path = m_dir->path() + "/private/reservations.db";
        QVERIFY(QFile::exists(path));

        sqlite3* db = nullptr;
        // A second, read-only connection next to the manager's own. It cannot create the file or
        // alter it, so what it finds was written by the manager.
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA table_info(reservations)", -1, &stmt, nullptr), SQLITE_OK);
        QStringList columns;
        // In table_info, column 1 is the name, 2 the declared type and 5 the place in the primary
        // key, with 0 for none. The id column therefore becomes "id INTEGER 1" and code becomes
        // "code TEXT 0".
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) + " "
                           + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))) + " "
                           + QString::number(sqlite3_column_int(stmt, 5)));
        }
        sqlite3_finalize(stmt);
        // table_info does not show AUTOINCREMENT, so the original CREATE statement is read from
        // sqlite_master.
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'reservations'", -1, &stmt, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        const QString schema = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // Statements are finalized before the close, since sqlite3_close() refuses a connection
        // that still has open ones.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        QCOMPARE(columns, QStringList({"id INTEGER 1", "reservation TEXT 0", "code TEXT 0"}));
        QVERIFY2(schema.contains("AUTOINCREMENT"), qPrintable(schema));
    }

    void emptyTablePublishesAnEmptyCollection()
    {
        SQLManager* sql = openedManager();
        // Before the first query the collection is an invalid QVariant. After a query on an empty
        // table it is a valid list of size 0, so "not asked yet" and "no rows" can be told apart.
        QVERIFY(!sql->hasArrayCollection());
        QVERIFY(!sql->arrayCollection().isValid());
        // Both handlers write to one list, which records the order between the two signals and not
        // just their counts.
        QStringList order;
        connect(sql, &SQLManager::complete, this, [&] { order << "complete"; });
        connect(sql, &SQLManager::arrayCollectionChanged, this, [&] { order << "arrayCollection"; });
        listRows(sql);
        QCOMPARE(order, QStringList({"complete", "arrayCollection"}));
        QVERIFY(sql->arrayCollection().isValid());
        QCOMPARE(sql->arrayCollection().toList().size(), 0);

        // Every completed query announces a new collection, even with the same rows.
        listRows(sql);
        QCOMPARE(order, QStringList({"complete", "arrayCollection", "complete", "arrayCollection"}));
    }

    void rowQueryBeforeTheOpenDoesNothing()
    {
        SQLManager* sql = SQLManager::getInstance();
        QVERIFY(!sql->isOpen());
        QSignalSpy complete(sql, &SQLManager::complete);
        QSignalSpy changed(sql, &SQLManager::arrayCollectionChanged);
        // A query made before the open is dropped, while inserts and updates made then are kept
        // and run later.
        sql->getReservations();
        QTRY_VERIFY(sql->isOpen());
        // Leaves time for a query that was wrongly held back to show itself; absence cannot be
        // waited for in any other way.
        QTest::qWait(100);
        QCOMPARE(complete.count(), 0);
        QCOMPARE(changed.count(), 0);
        // Only the query asked for after the open runs.
        listRows(sql);
        QCOMPARE(complete.count(), 1);
    }

    // Inserts asked for right before the application ends are in the file afterwards: the
    // database's queue is worked off when the application object goes.
    void insertsAskedForBeforeTheEndAreKept_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("before the open") << "before-open";
        QTest::newRow("after the open") << "after-open";
    }
    void insertsAskedForBeforeTheEndAreKept()
    {
        QFETCH(QString, moment);
        const int count = 50;
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Settings made in this process do not reach another one, so the folder is handed over
        // through the environment.
        env.insert("QUORVEL_DATA_DIR", m_dir->path() + "/private");
        writer.setProcessEnvironment(env);
        writer.start(QUORVEL_SQL_QUIT_WRITER, {QString::number(count), moment});
        QVERIFY(writer.waitForFinished(30000));
        // The exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);

        sqlite3* db = nullptr;
        const QString path = m_dir->path() + "/private/reservations.db";
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT code FROM reservations", -1, &stmt, nullptr), SQLITE_OK);
        QStringList codes;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            codes.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        // With a count of 50 the codes run from Q0 to Q49. The size shows that none is lost, and
        // the two ends that the order was kept.
        QCOMPARE(codes.size(), count);
        QCOMPARE(codes.constFirst(), QStringLiteral("Q0"));
        QCOMPARE(codes.constLast(), QStringLiteral("Q%1").arg(count - 1));
    }

    void writesBeforeTheOpenWaitForIt()
    {
        SQLManager* sql = SQLManager::getInstance();
        QVERIFY(!sql->isOpen());
        sql->addItem({reservation("A1"), "A1"});
        sql->addItem({reservation("B2"), "B2"});
        // Run in the order asked, the update finds the A1 row and changes Smith to Jones. Had it
        // run before the insert, it would have matched nothing and Smith would remain. It also
        // leaves A1 in its place ahead of B2.
        sql->updateItem({reservation("A1", "Jones"), "A1"});
        QTRY_VERIFY(sql->isOpen());
        const QList<ReservationRow> rows = listRows(sql);
        QCOMPARE(codesOf(rows), QStringList({"A1", "B2"}));
        QCOMPARE(XmlElement::parse(rows.at(0).reservation).attribute("LName"), QStringLiteral("Jones"));
    }

    void addThenListBackToBack()
    {
        SQLManager* sql = openedManager();
        sql->addItem({reservation("FIRST"), "FIRST"});
        sql->addItem({reservation("SECOND"), "SECOND"});
        QSignalSpy spy(sql, &SQLManager::complete);
        sql->getReservations(); // asked for while the inserts may still run
        QVERIFY(spy.wait(TestSupport::replyLimitMs()));
        QCOMPARE(codesOf(sql->rows()), QStringList({"FIRST", "SECOND"}));

        // The newest row comes last, and the map form names the columns.
        sql->addItem({reservation("THIRD"), "THIRD"});
        listRows(sql);
        const QVariantList list = sql->arrayCollection().toList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.last().toMap().value("code").toString(), QStringLiteral("THIRD"));
        // The stored text is exactly what toXmlString() gives, so it can be compared as a string.
        QCOMPARE(list.last().toMap().value("reservation").toString(), reservation("THIRD").toXmlString());
    }

    void duplicateConfirmationNumbers()
    {
        SQLManager* sql = openedManager();
        // Codes need not be unique, and updates and removals act on every row with the code. The
        // names go from One, Two, Smith to Three, Three, Smith, and the removal then leaves OTHER
        // alone.
        sql->addItem({reservation("DUP", "One"), "DUP"});
        sql->addItem({reservation("DUP", "Two"), "DUP"});
        sql->addItem({reservation("OTHER"), "OTHER"});
        QCOMPARE(codesOf(listRows(sql)), QStringList({"DUP", "DUP", "OTHER"}));

        sql->updateItem({reservation("DUP", "Three"), "DUP"});
        QList<ReservationRow> rows = listRows(sql);
        QCOMPARE(XmlElement::parse(rows.at(0).reservation).attribute("LName"), QStringLiteral("Three"));
        QCOMPARE(XmlElement::parse(rows.at(1).reservation).attribute("LName"), QStringLiteral("Three"));
        QCOMPARE(XmlElement::parse(rows.at(2).reservation).attribute("LName"), QStringLiteral("Smith"));

        // A removal goes by the code; the element is left empty.
        sql->removeItem({XmlElement(), "DUP"});
        QCOMPARE(codesOf(listRows(sql)), QStringList({"OTHER"}));
    }

    void codesAreComparedExactly()
    {
        SQLManager* sql = openedManager();
        sql->addItem({reservation("abc1"), "abc1"});
        sql->addItem({reservation("ABC1"), "ABC1"});
        // Neither call may match a row: "Abc1" differs in case from both codes, and "abc1 " has a
        // trailing space. Both rows must therefore still be there, the second with its first name,
        // Smith.
        sql->removeItem({XmlElement(), "Abc1"});
        sql->updateItem({reservation("ABC1", "Changed"), "abc1 "});
        QList<ReservationRow> rows = listRows(sql);
        QCOMPARE(codesOf(rows), QStringList({"abc1", "ABC1"}));
        QCOMPARE(XmlElement::parse(rows.at(1).reservation).attribute("LName"), QStringLiteral("Smith"));
        sql->removeItem({XmlElement(), "abc1"});
        QCOMPARE(codesOf(listRows(sql)), QStringList({"ABC1"}));
    }

    void textsRoundTripUnchanged_data()
    {
        // These texts would break a statement or the XML if they were pasted in without binding or
        // escaping. The "parameter names" row checks that a placeholder inside a value stays plain
        // text.
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("code");
        QTest::newRow("apostrophes") << "O'Brien's" << "O'1";
        QTest::newRow("quotes") << "say \"hi\"" << "Q\"2";
        QTest::newRow("ampersand and brackets") << "A & B <tag> </Reservation>" << "<&>";
        QTest::newRow("statement text") << "x'); DELETE FROM reservations; --" << "'; DROP TABLE reservations; --";
        QTest::newRow("parameter names") << "@reservation @code ?1 :code" << "@code";
        QTest::newRow("non latin") << "M\u00fcller \u00e9t\u00e9 \u20ac \U0001F697" << "\u00c5\u00c6";
    }
    void textsRoundTripUnchanged()
    {
        QFETCH(QString, lastName);
        QFETCH(QString, code);
        SQLManager* sql = openedManager();
        // A bystander row: it must still be there after the odd texts have been inserted and after
        // their row has been removed.
        sql->addItem({reservation("KEEP"), "KEEP"});
        const XmlElement r = reservation(code, lastName);
        sql->addItem({r, code});
        QList<ReservationRow> rows = listRows(sql);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).code, code);
        // Compared twice, once as the exact stored text and once as a parsed element, so both the
        // storage and the escaping are covered.
        QCOMPARE(rows.at(1).reservation, r.toXmlString());
        QVERIFY(XmlElement::parse(rows.at(1).reservation).isEquivalent(r));

        sql->removeItem({XmlElement(), code});
        QCOMPARE(codesOf(listRows(sql)), QStringList({"KEEP"}));
    }

    void listOfElementsIsStoredOneAfterAnother()
    {
        SQLManager* sql = openedManager();
        const QList<XmlElement> list{reservation("L1"), reservation("L1", "Second")};
        // A list goes into a single row as elements placed one after another, so it is read back
        // with parseList() and not parse().
        sql->addItem({list, "L1"});
        const QList<ReservationRow> rows = listRows(sql);
        QCOMPARE(rows.size(), 1);
        const QList<XmlElement> back = XmlElement::parseList(rows.at(0).reservation);
        QCOMPARE(back.size(), 2);
        QVERIFY(back.at(1).isEquivalent(list.at(1)));
    }

    void manyOperationsKeepTheirOrder()
    {
        SQLManager* sql = openedManager();
        QStringList expected;
        for (int i = 0; i < 60; ++i) {
            // Sixty inserts over twenty codes give each code three times, for example C5 at 5, 25
            // and 45, so updates and removals meet repeated codes.
            const QString code = QStringLiteral("C%1").arg(i % 20);
            sql->addItem({reservation(code, QString::number(i)), code});
            // The first removals find nothing: at 3 the target is C4, which is not inserted yet.
            // At 24 the target is C5, and the row inserted at 5 goes.
            if (i % 7 == 3)
                sql->removeItem({XmlElement(), QStringLiteral("C%1").arg((i + 1) % 20)});
            if (i % 5 == 0)
                sql->updateItem({reservation(code, "updated"), code});
        }
        // The same steps done in order, on a plain list.
        struct Row {
            QString code, name;
        };
        // The expected rows come from this list, which repeats the conditions above one by one. A
        // change to the steps in one loop has to be made in the other too.
        QList<Row> model;
        for (int i = 0; i < 60; ++i) {
            const QString code = QStringLiteral("C%1").arg(i % 20);
            model.append({code, QString::number(i)});
            if (i % 7 == 3) {
                const QString gone = QStringLiteral("C%1").arg((i + 1) % 20);
                model.removeIf([&](const Row& r) { return r.code == gone; });
            }
            // An update reaches every row with the code that exists at that moment: at 20 it
            // covers the C0 rows inserted at 0 and 20.
            if (i % 5 == 0)
                for (Row& r : model)
                    if (r.code == code)
                        r.name = "updated";
        }
        const QList<ReservationRow> rows = listRows(sql);
        // Comparing the sizes first keeps the index below valid for both lists.
        QCOMPARE(rows.size(), model.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).code, model.at(i).code);
            QCOMPARE(XmlElement::parse(rows.at(i).reservation).attribute("LName"), model.at(i).name);
        }
    }

    void rowsSurviveANewRun()
    {
        SQLManager* sql = openedManager();
        sql->addItem({reservation("KEPT"), "KEPT"});
        SQLManager::releaseInstance(); // runs what is queued, then closes
        // The release ended the first instance, so this one is new and can know the row only from
        // the file. The old pointer must not be used any more.
        SQLManager* again = openedManager();
        QVERIFY(again->isOpen());
        QCOMPARE(codesOf(listRows(again)), QStringList({"KEPT"}));
    }

    void aDatabaseThatCannotOpenStaysClosed()
    {
        // The private folder's place is taken by a plain file.
        QFile blocker(m_dir->path() + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder cannot be created beneath a plain file, so the open is bound to fail.
        Settings::setValue("data_dir", m_dir->path() + "/blocked/private");
        SQLManager* sql = SQLManager::getInstance();
        QSignalSpy complete(sql, &SQLManager::complete);
        sql->addItem({reservation("X"), "X"});
        QTest::qWait(200);
        // Asked after the failed open. It must not signal an empty result, or a database that is
        // closed would look like an empty table.
        sql->getReservations();
        QTest::qWait(100);
        QVERIFY(!sql->isOpen());
        QCOMPARE(complete.count(), 0);
        QVERIFY(!sql->arrayCollection().isValid());
    }

    void insertCanReportItsOutcome()
    {
        SQLManager* sql = SQLManager::getInstance();
        QList<bool> outcomes;
        sql->addItem({reservation("R1"), "R1"}, [&](bool ok) { outcomes.append(ok); }); // waits for the open
        QVERIFY(outcomes.isEmpty());
        QTRY_COMPARE(outcomes, QList<bool>({true}));
        sql->addItem({reservation("R2"), "R2"}, [&](bool ok) { outcomes.append(ok); });
        // Even with the database open, the callback does not run inside addItem(); callers can
        // rely on it coming later.
        QVERIFY(outcomes.size() == 1);
        QTRY_COMPARE(outcomes, QList<bool>({true, true}));
        QCOMPARE(codesOf(listRows(sql)), QStringList({"R1", "R2"}));
    }

    void insertIntoADatabaseThatCannotOpenReportsFailure()
    {
        QFile blocker(m_dir->path() + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Settings::setValue("data_dir", m_dir->path() + "/blocked/private");
        SQLManager* sql = SQLManager::getInstance();
        QList<bool> outcomes;
        sql->addItem({reservation("E1"), "E1"}, [&](bool ok) { outcomes.append(ok); }); // before the open fails
        QTRY_COMPARE(outcomes, QList<bool>({false}));
        sql->addItem({reservation("E2"), "E2"}, [&](bool ok) { outcomes.append(ok); }); // after it failed
        // The failure is already known here, yet it is still delivered through the event loop and
        // not during the call.
        QCOMPARE(outcomes.size(), 1);
        QTRY_COMPARE(outcomes, QList<bool>({false, false}));
    }

    void databaseLayerReportsFailuresAndGoesOn()
    {
        sql::SqliteDatabase db;
        bool opened = false;
        db.open(m_dir->path() + "/plain.db", [&](bool ok, const QString&) { opened = ok; });
        QList<sql::SqlResult> results;
        auto keep = [&](const sql::SqlResult& r) { results.append(r); };
        // None of these calls waits for the open; outcomes come back in the order asked, so the
        // index in results is the number of the statement.
        db.execute("CREATE TABLE t (a TEXT, b INTEGER);", {}, keep);
        db.execute("INSERT INTO t (a, b) VALUES (@a, @b);", {{"@a", QString("x")}, {"@b", 7}}, keep);
        // The statement has no parameter called @missing, so it fails and the error names it.
        db.execute("INSERT INTO t (a) VALUES (@a);", {{"@missing", QString("y")}}, keep);
        db.execute("SELEC nothing", {}, keep);
        // Two statements in one text are refused as a whole: neither 'p' nor 'q' may turn up in
        // the rows read below.
        db.execute("INSERT INTO t (a) VALUES ('p'); INSERT INTO t (a) VALUES ('q');", {}, keep);
        // An invalid QVariant is stored as NULL. 2.5 stays a real number in the INTEGER column,
        // because SQLite converts only what fits without loss.
        db.execute("INSERT INTO t (a, b) VALUES (@a, @b);", {{"@a", QVariant()}, {"@b", 2.5}}, keep);
        db.execute("SELECT a, b FROM t;", {}, keep);
        QVERIFY(results.isEmpty()); // outcomes arrive only from the event loop
        QTRY_COMPARE(results.size(), 7);
        QVERIFY(opened);
        QVERIFY(results.at(0).ok);
        QVERIFY(results.at(1).ok);
        QVERIFY(!results.at(2).ok);
        QVERIFY(results.at(2).error.contains("@missing"));
        QVERIFY(!results.at(3).ok);
        QVERIFY(!results.at(4).ok);
        QVERIFY(results.at(5).ok);
        const sql::SqlResult& rows = results.at(6);
        QVERIFY(rows.ok);
        QCOMPARE(rows.columns, QStringList({"a", "b"}));
        // Statements 1 and 5 are the inserts that succeeded, which makes two rows. The three
        // failures before the last insert left nothing behind and did not stop the queue.
        QCOMPARE(rows.rows.size(), 2);
        QCOMPARE(rows.rows.at(0).at(0).toString(), QStringLiteral("x"));
        QCOMPARE(rows.rows.at(0).at(1).toLongLong(), 7LL);
        QVERIFY(rows.rows.at(1).at(0).isNull());
        QCOMPARE(rows.rows.at(1).at(1).toDouble(), 2.5);
    }
};

QTEST_GUILESS_MAIN(TestSqlManager)
#include "tst_sqlmanager.moc"
