#pragma once

#include "Catalog.h"
#include "SandboxOptions.h"
#include "SandboxStore.h"

#include <QString>

class RawRequestTap;

// What every feature of the sandbox shares: its settings, the addresses it serves, its
// sample data, its database and the raw request targets of the connections.
struct SandboxContext {
    SandboxOptions options;
    QString origin;   // "https://127.0.0.1:PORT"
    QString root;     // origin + "/RESTService.svc/"
    QString dataDir;
    Catalog catalog;
    SandboxStore store;
    RawRequestTap* tap = nullptr;

    QString dataPath(const QString& fileName) const;
    // One line on standard error; never a secret, a signature or a customer's data.
    void log(const QString& line) const;
};
