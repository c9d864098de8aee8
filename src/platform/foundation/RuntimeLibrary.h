#pragma once

#include <QLibrary>
#include <QString>

// A library loaded when it is first needed rather than linked (libcurl, SQLite): loaded once
// and never unloaded, its functions taken by name. One that cannot be loaded, or lacks a
// function, gives the reason "<label> could not be loaded (...)".
class RuntimeLibrary {
public:
    // Loads `fileName` when it is set (tests), else lib<name>.so.<version>.
    RuntimeLibrary(const QString& label, const QString& name, int version, const QString& fileName);

    // Sets `slot` to the function `symbol`; null when it is missing or nothing is loaded.
    template <class F>
    void take(const char* symbol, F* slot)
    {
        *slot = reinterpret_cast<F>(resolve(symbol));
    }
    // Empty while the library is loaded and has had every function asked for.
    QString error() const { return m_error; }

private:
    QFunctionPointer resolve(const char* symbol);

    QLibrary m_library; // its destruction leaves the library loaded
    QString m_label;
    QString m_error;
};
