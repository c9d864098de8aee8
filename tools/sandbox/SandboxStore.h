#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

// A rate-shop transaction: what the customer asked for, so that "total", "book" and
// "modify", which name only the transaction and the rate, can price the same rental.
struct QuoteRecord {
    QString transactionId;
    QString pickupLoc;
    QString returnLoc;
    QString pickupAt;       // service date-time text
    QString returnAt;
    QString promoCode;
    QString cdNumber;
    QString profileNumber;
    QString confirmation;   // the reservation being modified, when the rate shop named one
    QString optionsInetId;  // the rate of the last "total" ...
    QStringList options;    // ... and the extras chosen with it
};

struct ReservationRecord {
    QString confirmation;
    QString lastName;
    QString status;         // "Confirmed", "Modified" or "Cancelled"
    QString xml;            // the Reservation element as "get" returns it
};

// The sandbox's own SQLite file (sandbox.db in the data folder): reservations, rate-shop
// transactions, e-mail opt-ins and counters, kept across restarts.
class SandboxStore {
public:
    SandboxStore() = default;
    ~SandboxStore();
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    bool open(const QString& path, QString* error);
    void close();

    // The next value of a named counter (1, 2, ...), kept in the file.
    qint64 next(const QString& counter);

    bool saveQuote(const QuoteRecord& quote);
    std::optional<QuoteRecord> quote(const QString& transactionId) const;
    bool setQuoteOptions(const QString& transactionId, const QString& inetId, const QStringList& options);

    bool hasReservation(const QString& confirmation) const;
    bool saveReservation(const ReservationRecord& reservation);
    // Looked up by confirmation number, ignoring letter case.
    std::optional<ReservationRecord> reservation(const QString& confirmation) const;

    bool addOptIn(const QStringList& fields);

private:
    bool exec(const char* sql, QString* error = nullptr);
    sqlite3* m_db = nullptr;
};
