/*
 * Turns reservation records into parameterised statements for the database's worker. Inserts,
 * updates and deletes go through enqueue, which sends them when the database is open, holds them
 * in m_waiting while it is opening and answers false once opening has failed. onOpened ends the
 * waiting either way. Query results return through onRows into m_rows, from which arrayCollection
 * builds a new list at each read.
 */
#include "core/sql/SQLManager.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/PrivateStorage.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace {
SQLManager* g_instance = nullptr;
}

QString ReservationRecord::xmlText() const
{
    if (xml.size() == 1)
        return xml.constFirst().toXmlString();
    return XmlElement::listToXmlString(xml);
}

SQLManager* SQLManager::getInstance()
{
    if (!g_instance) {
        g_instance = new SQLManager(PrivateStorage::filePath(DATABASE_FILE));
        // The worker must finish its queue before the process ends, not be cut off with it.
        static bool routineAdded = false;
        // The flag outlives the instance, so a later instance does not register the routine twice.
        // Without an application object nothing is registered, and the next creation tries again.
        if (!routineAdded && QCoreApplication::instance()) {
            qAddPostRoutine(releaseInstance);
            routineAdded = true;
        }
    }
    return g_instance;
}

void SQLManager::releaseInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

SQLManager::SQLManager(const QString& path, QObject* parent) : QObject(parent)
{
    m_db.open(path, [this](bool ok, const QString&) { onOpened(ok); });
}

SQLManager::~SQLManager()
{
    // The database's queue is first in, first out: behind the open they run as they would
    // have after it (and fail on their own when the open fails).
    if (m_open || m_failed)
        return;
    send({CREATE_TABLE_SQL, {}});
    for (const Operation& op : std::exchange(m_waiting, {}))
        m_db.execute(op.text, op.parameters, {});
}

void SQLManager::onOpened(bool ok)
{
    if (!ok) {
        // The database stays closed for the run; what waited for it cannot run.
        m_failed = true;
        // With m_failed set and the list moved out first, a callback that adds another item is
        // answered through enqueue and cannot alter the list being walked.
        const QList<Operation> dropped = std::exchange(m_waiting, {});
        for (const Operation& op : dropped)
            if (op.done)
                ErrorGuard::run([&] { op.done(false); });
        return;
    }
    // The table must exist before the held statements run. m_open is set before the signal, so a
    // listener can call getReservations at once, and its query queues behind those statements.
    send({CREATE_TABLE_SQL, {}});
    const QList<Operation> waiting = std::exchange(m_waiting, {});
    for (const Operation& op : waiting)
        send(op);
    m_open = true;
    emit isOpenChanged();
}

void SQLManager::send(const Operation& op, std::function<void(const sql::SqlResult&)> done)
{
    // A result handler passed in takes precedence over op.done. The callback is copied because op
    // may be gone when the statement finishes.
    if (!done && op.done)
        done = [report = op.done](const sql::SqlResult& result) { report(result.ok); };
    m_db.execute(op.text, op.parameters, std::move(done));
}

void SQLManager::enqueue(Operation op)
{
    if (m_open)
        send(op);
    else if (!m_failed)
        m_waiting.append(std::move(op));
    else if (op.done)
        ErrorGuard::later(this, [report = op.done] { report(false); });
}

void SQLManager::addItem(const ReservationRecord& record) { addItem(record, {}); }

void SQLManager::addItem(const ReservationRecord& record, std::function<void(bool ok)> done)
{
    enqueue({INSERT_SQL, {{QStringLiteral("@reservation"), record.xmlText()}, {QStringLiteral("@code"), record.code}},
             std::move(done)});
}

// The code column is not unique: each row with this code gets the new text, and no row is added
// when none matches.
void SQLManager::updateItem(const ReservationRecord& record)
{
    enqueue({UPDATE_SQL, {{QStringLiteral("@reservation"), record.xmlText()}, {QStringLiteral("@code"), record.code}}});
}

void SQLManager::removeItem(const ReservationRecord& record)
{
    enqueue({DELETE_SQL, {{QStringLiteral("@code"), record.code}}});
}

void SQLManager::getReservations()
{
    if (!m_open)
        return;
    send({SELECT_SQL, {}}, [this](const sql::SqlResult& result) { onRows(result); });
}

void SQLManager::onRows(const sql::SqlResult& result)
{
    // A failed query keeps the earlier rows and raises neither signal.
    if (!result.ok)
        return;
    QList<ReservationRow> rows;
    rows.reserve(result.rows.size());
    for (const QVariantList& row : result.rows)
        rows.append({row.value(0).toString(), row.value(1).toString()});
    m_rows = std::move(rows);
    m_hasCollection = true;
    emit complete();
    emit arrayCollectionChanged();
}

QVariant SQLManager::arrayCollection() const
{
    // Keeps "not queried yet" (an invalid value) apart from "no rows" (an empty list).
    if (!m_hasCollection)
        return {};
    QVariantList list;
    list.reserve(m_rows.size());
    for (const ReservationRow& row : m_rows)
        list.append(QVariantMap{{QStringLiteral("reservation"), row.reservation}, {QStringLiteral("code"), row.code}});
    return list;
}
