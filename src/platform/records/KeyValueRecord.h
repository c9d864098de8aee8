#pragma once

#include <QString>
#include <QVariantMap>

// Persistent key-value records by name, one file per record in the private storage.
// Reads and writes happen at once; a write replaces the file atomically. Values keep their
// types across a reload (a false stays a Boolean false, "" stays an empty text). Storage
// failures are shown through the uncaught-error reporter and never thrown at the caller.
class KeyValueRecord {
public:
    // The record's keys and values; empty when nothing is stored (or the file is unreadable).
    static QVariantMap load(const QString& name);
    // True when the record holds at least one key.
    static bool exists(const QString& name);
    // Replaces the whole record; written at once. Returns false when the write failed.
    static bool save(const QString& name, const QVariantMap& values);
    // Erases the whole record.
    static void clear(const QString& name);

    // The file that holds the record.
    static QString filePath(const QString& name);
};
