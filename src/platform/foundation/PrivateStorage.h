#pragma once

#include <QString>

// The application's private storage folder, created when missing. The application hands in
// the folder of its settings (data_dir); until then, and for an empty one, it is the
// platform's folder for application data.
class PrivateStorage {
public:
    // The absolute folder path; created on every call when it does not exist.
    static QString directory();
    // The absolute path of a file of that folder.
    static QString filePath(const QString& fileName);

    // The folder to use from now on; empty: the platform's folder for application data.
    static void setDirectory(const QString& path);
};
