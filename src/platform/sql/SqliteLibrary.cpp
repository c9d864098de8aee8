/*
 * Resolves the SQLite functions at run time into a table of pointers and keeps the outcome, good
 * or bad, for the rest of the process. get and loadError both go through loaded, which runs load
 * on first use, so a different file name has to be set before either is called.
 */
#include "platform/sql/SqliteLibrary.h"

#include "platform/foundation/RuntimeLibrary.h"

namespace {

QString& fileNameOverride()
{
    static QString name;
    return name;
}

struct Loaded {
    // Zeroed at the start, so a function not yet taken is a null pointer rather than an arbitrary
    // address.
    SqliteLibrary api{};
    bool ok = false;
    QString error;
};

Loaded load()
{
    Loaded l;
    RuntimeLibrary library(QStringLiteral("SQLite"), QStringLiteral("sqlite3"), 0, fileNameOverride());
    SqliteLibrary& a = l.api;
    // Each symbol name must match its field, since the compiler cannot check the text. A further
    // SQLite call needs both a field in the header and a line here.
    library.take("sqlite3_open_v2", &a.open_v2);
    library.take("sqlite3_close_v2", &a.close_v2);
    library.take("sqlite3_errmsg", &a.errmsg);
    library.take("sqlite3_errstr", &a.errstr);
    library.take("sqlite3_prepare_v2", &a.prepare_v2);
    library.take("sqlite3_finalize", &a.finalize);
    library.take("sqlite3_step", &a.step);
    library.take("sqlite3_bind_parameter_index", &a.bind_parameter_index);
    library.take("sqlite3_bind_null", &a.bind_null);
    library.take("sqlite3_bind_int64", &a.bind_int64);
    library.take("sqlite3_bind_double", &a.bind_double);
    library.take("sqlite3_bind_blob64", &a.bind_blob64);
    library.take("sqlite3_bind_text64", &a.bind_text64);
    library.take("sqlite3_column_count", &a.column_count);
    library.take("sqlite3_column_name", &a.column_name);
    library.take("sqlite3_column_type", &a.column_type);
    library.take("sqlite3_column_int64", &a.column_int64);
    library.take("sqlite3_column_double", &a.column_double);
    library.take("sqlite3_column_blob", &a.column_blob);
    library.take("sqlite3_column_bytes", &a.column_bytes);
    library.take("sqlite3_column_text", &a.column_text);
    // Read once after all the lookups: any error text makes get return null, so callers never
    // receive a partly filled table.
    l.error = library.error();
    l.ok = l.error.isEmpty();
    return l;
}

const Loaded& loaded()
{
    // C++ runs this initialisation once even when threads race for it. A failed load is kept too
    // and is not tried again.
    static const Loaded l = load();
    return l;
}

} // namespace

const SqliteLibrary* SqliteLibrary::get() { return loaded().ok ? &loaded().api : nullptr; }

QString SqliteLibrary::loadError() { return loaded().error; }

void SqliteLibrary::setFileName(const QString& fileName) { fileNameOverride() = fileName; }
