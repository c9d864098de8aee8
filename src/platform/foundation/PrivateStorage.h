#pragma once

#include <QString>

// The application's private storage folder (the setting data_dir), created when missing.
class PrivateStorage {
public:
    // The absolute folder path; created on every call when it does not exist.
    static QString directory();
    // The absolute path of a file of that folder.
    static QString filePath(const QString& fileName);
};
