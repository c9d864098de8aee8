#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Every host, key, secret and phone number that the build leaves open, read once at start
// from a settings file (name=value lines, read literally) and from environment overrides.
// The environment wins: a setting named `service_root` is overridden by QUORVEL_SERVICE_ROOT.
// The compiled-in defaults are the local sandbox service's values, for development;
// production values come with the build's settings file and are never committed. Secret values are never logged or shown.
class Settings {
public:
    // Reads the settings file (QUORVEL_SETTINGS_FILE, else quorvel.ini in the working
    // folder when present) and the environment. Called by main(); tests may call it again.
    static void load();
    static QString value(const QString& name);
    static int intValue(const QString& name, int fallback = 0);
    static bool boolValue(const QString& name);
    // Every setting with its default, in the order they are listed.
    static QStringList names();
    static bool isSecret(const QString& name);

    // Tests only: force a value until reset().
    static void setValue(const QString& name, const QString& value);
    static void reset();

    // The environment variable that overrides a setting.
    static QString environmentName(const QString& name);

    // Reads a settings file of `name=value` lines into `into`, literally: the name is the
    // text before the first "=", the value everything after it as it stands (commas,
    // semicolons, quotes and further "=" included). Blank lines and lines beginning with "#"
    // are skipped; a line without "=" or with a name that `into` does not hold is reported
    // on standard error with its line number and ignored.
    static void readFile(const QString& path, QHash<QString, QString>& into);

private:
    static QHash<QString, QString>& values();
};
