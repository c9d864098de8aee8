#pragma once

#include <QString>

#include <sqlite3.h>

// SQLite, loaded when the first database is opened (on the database's own worker thread)
// rather than linked: the loader then maps and relocates it off the start's critical path.
// The functions the database calls are taken from libsqlite3.so.0 once.
struct SqliteLibrary {
    decltype(&sqlite3_open_v2) open_v2;
    decltype(&sqlite3_close_v2) close_v2;
    decltype(&sqlite3_errmsg) errmsg;
    decltype(&sqlite3_errstr) errstr;
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_bind_parameter_index) bind_parameter_index;
    decltype(&sqlite3_bind_null) bind_null;
    decltype(&sqlite3_bind_int64) bind_int64;
    decltype(&sqlite3_bind_double) bind_double;
    decltype(&sqlite3_bind_blob64) bind_blob64;
    decltype(&sqlite3_bind_text64) bind_text64;
    decltype(&sqlite3_column_count) column_count;
    decltype(&sqlite3_column_name) column_name;
    decltype(&sqlite3_column_type) column_type;
    decltype(&sqlite3_column_int64) column_int64;
    decltype(&sqlite3_column_double) column_double;
    decltype(&sqlite3_column_blob) column_blob;
    decltype(&sqlite3_column_bytes) column_bytes;
    decltype(&sqlite3_column_text) column_text;

    // The library, loaded at the first call (thread-safe); null when it cannot be loaded or
    // lacks a function, with the reason in loadError().
    static const SqliteLibrary* get();
    static QString loadError();
    // The file to load instead of libsqlite3.so.0; only before the first get() (tests).
    static void setFileName(const QString& fileName);
};
