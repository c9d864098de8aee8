#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QThread;

namespace sql {

// Named parameters of one statement, each bound by the name written in its text
// ("@code"). A null QVariant binds SQL NULL.
using SqlParameters = QList<QPair<QString, QVariant>>;

struct SqlResult {
    bool ok = false;
    QString error;
    QStringList columns;
    QList<QVariantList> rows;
};

class SqliteWorker;

// One SQLite connection on a worker thread of its own. Statements run one at a time in the
// order they were asked for (first in, first out), each with its own text and parameters.
// Every outcome is delivered later on the thread that owns this object, inside the error
// guard, and never before the call that asked for it has returned.
class SqliteDatabase : public QObject {
    Q_OBJECT
public:
    explicit SqliteDatabase(QObject* parent = nullptr);
    // Runs what is still queued, closes the connection and stops the worker.
    ~SqliteDatabase() override;

    // Opens the file, creating it (and its folder) when missing.
    void open(const QString& path, std::function<void(bool ok, const QString& error)> done);

    // Queues one statement behind every earlier one. Parameters are bound, never pasted
    // into the text. A text holding more than one statement is refused.
    void execute(const QString& text, const SqlParameters& parameters, std::function<void(const SqlResult&)> done);

private:
    QThread* m_thread = nullptr;
    SqliteWorker* m_worker = nullptr;
};

} // namespace sql
