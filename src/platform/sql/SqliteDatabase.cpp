/*
 * Runs SQLite on a dedicated thread and hands each outcome back to the owner's thread.
 * SqliteDatabase posts every request as a queued call to its SqliteWorker, whose event loop takes
 * them in order and does the blocking work. The outcome is then posted back with the
 * SqliteDatabase as context, so Qt drops it if that object is gone by then. Requests capture their
 * text, parameters and callback by value, because the caller's arguments may no longer exist when
 * the worker gets to them. A statement queued without a successful open before it ends in an error
 * result.
 */
#include "platform/sql/SqliteDatabase.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/sql/SqliteLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace sql {

// Lives on the worker thread and owns the connection; only that thread touches it.
class SqliteWorker : public QObject {
public:
    ~SqliteWorker() override { close(); }

    // Does nothing without a connection, so open, shutdown and the destructor can all call it. A
    // set m_db implies a set m_api.
    void close()
    {
        if (m_db) {
            m_api->close_v2(m_db);
            m_db = nullptr;
        }
    }

    QString open(const QString& path)
    {
        // The former connection goes first, so a failed open leaves the worker with no connection
        // rather than with the old one.
        close();
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath()))
            return QStringLiteral("Cannot create the folder of %1").arg(path);
        m_api = SqliteLibrary::get();
        if (!m_api)
            return SqliteLibrary::loadError();
        sqlite3* db = nullptr;
        const int rc = m_api->open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
        // SQLite usually returns a handle even when opening fails, and the message lives in it, so
        // the text is copied before the handle is closed. Without a handle the text comes from the
        // result code alone.
        if (rc != SQLITE_OK) {
            const QString error = db ? QString::fromUtf8(m_api->errmsg(db)) : QString::fromUtf8(m_api->errstr(rc));
            m_api->close_v2(db);
            return error.isEmpty() ? QStringLiteral("Cannot open the database") : error;
        }
        // Kept only after success: execute takes a non-null m_db as proof of a usable connection.
        m_db = db;
        return {};
    }

    SqlResult execute(const QString& text, const SqlParameters& parameters)
    {
        SqlResult result;
        if (!m_db) {
            result.error = QStringLiteral("The database is not open");
            return result;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // Compiles the first statement only and points tail at what follows it inside utf8, which
        // therefore has to outlive the check of tail below.
        if (m_api->prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK) {
            result.error = QString::fromUtf8(m_api->errmsg(m_db));
            return result;
        }
        // Releases the statement on every return below. It stands before the null check because
        // finalizing a null statement is a harmless no-op.
        struct Finalizer {
            const SqliteLibrary* api;
            sqlite3_stmt* s;
            ~Finalizer() { api->finalize(s); }
        } finalizer{m_api, stmt};
        // Text made only of spaces or comments compiles without an error but yields no statement.
        if (!stmt) {
            result.error = QStringLiteral("Empty statement");
            return result;
        }
        // Checked before the first step, so a refused text has changed nothing. "SELECT 1; "
        // leaves only a space and passes; "SELECT 1; SELECT 2" leaves the second statement and is
        // refused.
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            result.error = QStringLiteral("More than one statement in one text");
            return result;
        }
        for (const auto& [name, value] : parameters) {
            // SQLite counts parameters from 1 and returns 0 for an unknown name. The name must
            // include its prefix, as in "@code". A parameter of the text that is not in the list
            // stays NULL.
            const int index = m_api->bind_parameter_index(stmt, name.toUtf8().constData());
            if (index == 0) {
                result.error = QStringLiteral("No parameter named %1").arg(name);
                return result;
            }
            if (!bind(stmt, index, value)) {
                result.error = QString::fromUtf8(m_api->errmsg(m_db));
                return result;
            }
        }
        // Names are read before stepping, so a query that finds no rows still reports its columns.
        const int columnCount = m_api->column_count(stmt);
        for (int c = 0; c < columnCount; ++c)
            result.columns.append(QString::fromUtf8(m_api->column_name(stmt, c)));
        for (;;) {
            const int rc = m_api->step(stmt);
            if (rc == SQLITE_DONE)
                break;
            // Rows read before the failure are discarded, so a caller never gets part of a result
            // as if it were whole.
            if (rc != SQLITE_ROW) {
                result.error = QString::fromUtf8(m_api->errmsg(m_db));
                result.rows.clear();
                return result;
            }
            QVariantList row;
            row.reserve(columnCount);
            for (int c = 0; c < columnCount; ++c)
                row.append(column(stmt, c));
            result.rows.append(std::move(row));
        }
        result.ok = true;
        return result;
    }

private:
    bool bind(sqlite3_stmt* stmt, int index, const QVariant& value)
    {
        // Only a variant that is itself null lands here. In Qt 6 a variant holding a null QString
        // is not null, so it is bound as an empty text.
        if (value.isNull())
            return m_api->bind_null(stmt, index) == SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // SQLite has no Boolean storage type: true is stored as 1 and column later returns it
            // as an integer.
            return m_api->bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
        case QMetaType::Double:
        case QMetaType::Float:
            return m_api->bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
            // gone before the statement is stepped.
            return m_api->bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT)
                == SQLITE_OK;
        }
        // Types without a case of their own are stored in their QVariant text form and come back
        // as text.
        default: {
            const QByteArray text = value.toString().toUtf8();
            return m_api->bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8)
                == SQLITE_OK;
        }
        }
    }

    // SQLite types each value rather than the column, so the same column can give different
    // variant types from row to row.
    QVariant column(sqlite3_stmt* stmt, int c)
    {
        switch (m_api->column_type(stmt, c)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(m_api->column_int64(stmt, c)));
        case SQLITE_FLOAT:
            return QVariant(m_api->column_double(stmt, c));
        case SQLITE_BLOB: {
            // The pointer is fetched before the length, the order SQLite prescribes. It holds only
            // until the next step, so the bytes are copied into the array.
            const void* data = m_api->column_blob(stmt, c);
            return QVariant(QByteArray(static_cast<const char*>(data), m_api->column_bytes(stmt, c)));
        }
        case SQLITE_NULL:
            return QVariant();
        default: {
            const auto* text = reinterpret_cast<const char*>(m_api->column_text(stmt, c));
            return QVariant(QString::fromUtf8(text, m_api->column_bytes(stmt, c)));
        }
        }
    }

    const SqliteLibrary* m_api = nullptr; // set by open
    sqlite3* m_db = nullptr;
};

SqliteDatabase::SqliteDatabase(QObject* parent)
    : QObject(parent), m_thread(new QThread), m_worker(new SqliteWorker)
{
    m_thread->setObjectName(QStringLiteral("sqlite"));
    // The worker has no parent because Qt refuses to move an object that has one to another
    // thread.
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

SqliteDatabase::~SqliteDatabase()
{
    // Queued after every statement asked for so far: they all run before the connection
    // closes and the thread ends.
    SqliteWorker* worker = m_worker;
    QThread* thread = m_thread;
    // The quit travels in the queue as well: called directly from here, it could end the event
    // loop with statements still waiting.
    QMetaObject::invokeMethod(worker, [worker, thread] {
        worker->close();
        thread->quit();
    }, Qt::QueuedConnection);
    // Queued requests use this object, so it must not go away until the thread has ended; after
    // that nothing else touches the worker and both can be deleted here.
    thread->wait();
    delete worker;
    delete thread;
}

void SqliteDatabase::open(const QString& path, std::function<void(bool, const QString&)> done)
{
    SqliteWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [this, worker, path, done = std::move(done)]() mutable {
        const QString error = worker->open(path);
        // An empty error text means success, and the callback's flag is derived from it.
        QMetaObject::invokeMethod(this, [error, done = std::move(done)] {
            ErrorGuard::run([&] {
                if (done)
                    done(error.isEmpty(), error);
            });
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void SqliteDatabase::execute(const QString& text, const SqlParameters& parameters,
                             std::function<void(const SqlResult&)> done)
{
    SqliteWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [this, worker, text, parameters, done = std::move(done)]() mutable {
        SqlResult result = worker->execute(text, parameters);
        // Failures take this path as well, so the callback has to look at the result's ok before
        // using its rows.
        QMetaObject::invokeMethod(this, [result = std::move(result), done = std::move(done)] {
            ErrorGuard::run([&] {
                if (done)
                    done(result);
            });
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

} // namespace sql
