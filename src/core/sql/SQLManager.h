#pragma once

#include "platform/sql/SqliteDatabase.h"
#include "platform/xml/XmlElement.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// What addItem, updateItem and removeItem take: the reservation (one element, or a list
// whose markups are stored one after another) and its confirmation number.
struct ReservationRecord {
    ReservationRecord() = default;
    ReservationRecord(const XmlElement& element, const QString& code) : xml{element}, code(code) {}
    ReservationRecord(const QList<XmlElement>& elements, const QString& code) : xml(elements), code(code) {}

    // The stored text: the element's markup, or the markups of the list one after another.
    QString xmlText() const;

    QList<XmlElement> xml;
    QString code;
};

// One stored row, named after its columns.
struct ReservationRow {
    QString reservation;
    QString code;
};

// The reservations kept on the device, in "reservations.db" of the private storage. One
// shared instance, created and opened on the first getInstance. Every statement runs on
// the database's worker thread, one at a time, in the order asked for; operations asked
// for before the database is open wait for it. Failures are not reported.
class SQLManager : public QObject {
    Q_OBJECT
    // The rows of the last completed row query (a list of maps with "reservation" and
    // "code"); an invalid value before the first. Announced after every completed query.
    Q_PROPERTY(QVariant arrayCollection READ arrayCollection NOTIFY arrayCollectionChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    static inline const QString DATABASE_FILE = QStringLiteral("reservations.db");
    static inline const QString CREATE_TABLE_SQL = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS reservations ( id INTEGER PRIMARY KEY AUTOINCREMENT, reservation TEXT, code TEXT);");
    static inline const QString INSERT_SQL =
        QStringLiteral("INSERT INTO reservations (reservation, code) VALUES (@reservation, @code);");
    static inline const QString SELECT_SQL =
        QStringLiteral("SELECT reservations.reservation,reservations.code FROM reservations;");
    static inline const QString UPDATE_SQL =
        QStringLiteral("UPDATE reservations SET reservation = @reservation WHERE code = @code");
    static inline const QString DELETE_SQL = QStringLiteral("DELETE FROM reservations WHERE code = @code");

    static SQLManager* getInstance();
    // Drops the shared instance after its queued statements have run; the next
    // getInstance opens the database anew (tests, benchmarks). Also runs when the
    // application object goes, so that nothing asked for before the end is lost.
    static void releaseInstance();
    // Runs every statement asked for so far, also those still waiting for the open, before
    // the connection closes; their outcomes are not delivered.
    ~SQLManager() override;

    void addItem(const ReservationRecord& record);
    // The same, telling `done` from the event loop whether the row was inserted; false also
    // when the database could not be opened.
    void addItem(const ReservationRecord& record, std::function<void(bool ok)> done);
    void updateItem(const ReservationRecord& record);
    // Reads only the record's code.
    void removeItem(const ReservationRecord& record);
    // Queries every row; does nothing at all before the database is open.
    void getReservations();

    QVariant arrayCollection() const;
    bool hasArrayCollection() const { return m_hasCollection; }
    QList<ReservationRow> rows() const { return m_rows; }
    bool isOpen() const { return m_open; }

signals:
    // Raised when a row query has set arrayCollection, before its change notification.
    void complete();
    void arrayCollectionChanged();
    void isOpenChanged();

private:
    explicit SQLManager(const QString& path, QObject* parent = nullptr);

    struct Operation {
        QString text;
        sql::SqlParameters parameters;
        std::function<void(bool ok)> done = {};
    };
    void enqueue(Operation op);
    void send(const Operation& op, std::function<void(const sql::SqlResult&)> done = {});
    void onOpened(bool ok);
    void onRows(const sql::SqlResult& result);

    sql::SqliteDatabase m_db;
    bool m_open = false;
    bool m_failed = false;
    QList<Operation> m_waiting;
    QList<ReservationRow> m_rows;
    bool m_hasCollection = false;
};
