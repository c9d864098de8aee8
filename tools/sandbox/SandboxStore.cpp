/*
 * Keeps the sandbox's quotes, reservations, opt-ins and counters in one SQLite file. open() must
 * succeed first: it connects, switches on write-ahead logging and creates missing tables, and the
 * other methods share the connection it leaves in m_db. Each of them prepares a Statement, binds
 * values by parameter number and steps it once; writers expect SQLITE_DONE, readers a row. With no
 * connection or a failed prepare, a step reports an error, so callers get false, 0 or an empty
 * optional.
 */
#include "SandboxStore.h"

#include <QDateTime>
#include <sqlite3.h>

namespace {

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    Statement& bind(int i, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // on return while the statement runs later. A null QString is stored as empty text, not as
        // NULL.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, qint64 n)
    {
        sqlite3_bind_int64(m_stmt, i, n);
        return *this;
    }
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    QString text(int column) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // A NULL column becomes a null QString. The length is asked for after the text, so it
        // counts the UTF-8 bytes.
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Run on each open, hence IF NOT EXISTS. NOCASE on the confirmation key makes both lookups and
// conflict checks ignore ASCII letter case.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS quotes (transaction_id TEXT PRIMARY KEY, created INTEGER NOT NULL,"
    " pickup_loc TEXT, return_loc TEXT, pickup_at TEXT, return_at TEXT, promo_code TEXT, cd_number TEXT,"
    " profile_number TEXT, confirmation TEXT, options_inetid TEXT, options TEXT);"
    "CREATE TABLE IF NOT EXISTS reservations (confirmation TEXT PRIMARY KEY COLLATE NOCASE,"
    " last_name TEXT, status TEXT, xml TEXT, created INTEGER NOT NULL, updated INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS optins (id INTEGER PRIMARY KEY AUTOINCREMENT, created INTEGER NOT NULL,"
    " action TEXT, email TEXT, first_name TEXT, last_name TEXT, phone TEXT, profile_number TEXT,"
    " segment TEXT, culture TEXT, system TEXT, source TEXT);";

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

SandboxStore::~SandboxStore() { close(); }

bool SandboxStore::open(const QString& path, QString* error)
{
    close();
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(m_db)));
        // SQLite usually hands out a connection even when opening fails, so it must be closed, and
        // only after its error text was read above.
        close();
        return false;
    }
    // Wait up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    return exec("PRAGMA journal_mode=WAL;", error) && exec(kSchema, error);
}

void SandboxStore::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool SandboxStore::exec(const char* sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : "SQL error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

qint64 SandboxStore::next(const QString& counter)
{
    // Insert and increment are one statement, so two callers cannot draw the same number: a new
    // name yields 1, the next call 2. Since values start at 1, the 0 returned on failure is never
    // a drawn number.
    Statement up(m_db,
                 "INSERT INTO counters (name, value) VALUES (?1, 1) "
                 "ON CONFLICT(name) DO UPDATE SET value = value + 1 RETURNING value");
    up.bind(1, counter);
    return up.step() == SQLITE_ROW ? up.integer(0) : 0;
}

bool SandboxStore::saveQuote(const QuoteRecord& q)
{
    Statement s(m_db,
                "INSERT OR REPLACE INTO quotes (transaction_id, created, pickup_loc, return_loc, pickup_at, return_at,"
                " promo_code, cd_number, profile_number, confirmation, options_inetid, options)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    s.bind(1, q.transactionId).bind(2, nowMs()).bind(3, q.pickupLoc).bind(4, q.returnLoc).bind(5, q.pickupAt);
    s.bind(6, q.returnAt).bind(7, q.promoCode).bind(8, q.cdNumber).bind(9, q.profileNumber).bind(10, q.confirmation);
    // The extras share one column, joined by commas, and quote() splits them again; a code must
    // therefore contain no comma.
    s.bind(11, q.optionsInetId).bind(12, q.options.join(u','));
    return s.step() == SQLITE_DONE;
}

std::optional<QuoteRecord> SandboxStore::quote(const QString& transactionId) const
{
    Statement s(m_db,
                "SELECT transaction_id, pickup_loc, return_loc, pickup_at, return_at, promo_code, cd_number,"
                " profile_number, confirmation, options_inetid, options FROM quotes WHERE transaction_id = ?1");
    s.bind(1, transactionId);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    QuoteRecord q;
    q.transactionId = s.text(0);
    q.pickupLoc = s.text(1);
    q.returnLoc = s.text(2);
    q.pickupAt = s.text(3);
    q.returnAt = s.text(4);
    q.promoCode = s.text(5);
    q.cdNumber = s.text(6);
    q.profileNumber = s.text(7);
    q.confirmation = s.text(8);
    q.optionsInetId = s.text(9);
    // Without SkipEmptyParts an empty column would come back as a list holding one empty code.
    q.options = s.text(10).split(u',', Qt::SkipEmptyParts);
    return q;
}

bool SandboxStore::setQuoteOptions(const QString& transactionId, const QString& inetId, const QStringList& options)
{
    Statement s(m_db, "UPDATE quotes SET options_inetid = ?2, options = ?3 WHERE transaction_id = ?1");
    s.bind(1, transactionId).bind(2, inetId).bind(3, options.join(u','));
    // An unknown transaction updates no row and still returns true; the result tells only that the
    // statement ran.
    return s.step() == SQLITE_DONE;
}

bool SandboxStore::hasReservation(const QString& confirmation) const
{
    Statement s(m_db, "SELECT 1 FROM reservations WHERE confirmation = ?1");
    s.bind(1, confirmation);
    return s.step() == SQLITE_ROW;
}

bool SandboxStore::saveReservation(const ReservationRecord& r)
{
    // On a repeated number the row keeps its created time and its first spelling of the number;
    // the rest is replaced.
    Statement s(m_db,
                "INSERT INTO reservations (confirmation, last_name, status, xml, created, updated)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?5)"
                " ON CONFLICT(confirmation) DO UPDATE SET last_name = ?2, status = ?3, xml = ?4, updated = ?5");
    s.bind(1, r.confirmation).bind(2, r.lastName).bind(3, r.status).bind(4, r.xml).bind(5, nowMs());
    return s.step() == SQLITE_DONE;
}

std::optional<ReservationRecord> SandboxStore::reservation(const QString& confirmation) const
{
    Statement s(m_db, "SELECT confirmation, last_name, status, xml FROM reservations WHERE confirmation = ?1");
    s.bind(1, confirmation);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    return ReservationRecord{s.text(0), s.text(1), s.text(2), s.text(3)};
}

bool SandboxStore::addOptIn(const QStringList& f)
{
    Statement s(m_db,
                "INSERT INTO optins (created, action, email, first_name, last_name, phone, profile_number, segment,"
                " culture, system, source) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    s.bind(1, nowMs());
    // Parameter 1 is the time, so field 0 goes to parameter 2 and field 9 to 11. Fields missing
    // from a short list are stored as empty text.
    for (int i = 0; i < 10; ++i)
        s.bind(i + 2, f.value(i));
    return s.step() == SQLITE_DONE;
}
