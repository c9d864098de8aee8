#include "platform/sql/SqliteLibrary.h"

#include <QLibrary>

namespace {

QString& fileNameOverride()
{
    static QString name;
    return name;
}

struct Loaded {
    SqliteLibrary api{};
    bool ok = false;
    QString error;
};

template <class F>
void take(QLibrary& library, const char* name, F* slot, QString* missing)
{
    *slot = reinterpret_cast<F>(library.resolve(name));
    if (!*slot && missing->isEmpty())
        *missing = QString::fromLatin1(name);
}

Loaded load()
{
    Loaded l;
    // Never unloaded: connections may be open until the application ends.
    static QLibrary library;
    if (fileNameOverride().isEmpty())
        library.setFileNameAndVersion(QStringLiteral("sqlite3"), 0);
    else
        library.setFileName(fileNameOverride());
    if (!library.load()) {
        l.error = QStringLiteral("SQLite could not be loaded (%1)").arg(library.errorString());
        return l;
    }
    QString missing;
    SqliteLibrary& a = l.api;
    take(library, "sqlite3_open_v2", &a.open_v2, &missing);
    take(library, "sqlite3_close_v2", &a.close_v2, &missing);
    take(library, "sqlite3_errmsg", &a.errmsg, &missing);
    take(library, "sqlite3_errstr", &a.errstr, &missing);
    take(library, "sqlite3_prepare_v2", &a.prepare_v2, &missing);
    take(library, "sqlite3_finalize", &a.finalize, &missing);
    take(library, "sqlite3_step", &a.step, &missing);
    take(library, "sqlite3_bind_parameter_index", &a.bind_parameter_index, &missing);
    take(library, "sqlite3_bind_null", &a.bind_null, &missing);
    take(library, "sqlite3_bind_int64", &a.bind_int64, &missing);
    take(library, "sqlite3_bind_double", &a.bind_double, &missing);
    take(library, "sqlite3_bind_blob64", &a.bind_blob64, &missing);
    take(library, "sqlite3_bind_text64", &a.bind_text64, &missing);
    take(library, "sqlite3_column_count", &a.column_count, &missing);
    take(library, "sqlite3_column_name", &a.column_name, &missing);
    take(library, "sqlite3_column_type", &a.column_type, &missing);
    take(library, "sqlite3_column_int64", &a.column_int64, &missing);
    take(library, "sqlite3_column_double", &a.column_double, &missing);
    take(library, "sqlite3_column_blob", &a.column_blob, &missing);
    take(library, "sqlite3_column_bytes", &a.column_bytes, &missing);
    take(library, "sqlite3_column_text", &a.column_text, &missing);
    if (!missing.isEmpty()) {
        l.error = QStringLiteral("SQLite could not be loaded (%1 lacks %2)").arg(library.fileName(), missing);
        return l;
    }
    l.ok = true;
    return l;
}

const Loaded& loaded()
{
    static const Loaded l = load();
    return l;
}

} // namespace

const SqliteLibrary* SqliteLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

QString SqliteLibrary::loadError() { return loaded().error; }

void SqliteLibrary::setFileName(const QString& fileName) { fileNameOverride() = fileName; }
