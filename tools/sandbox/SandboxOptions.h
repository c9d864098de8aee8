#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// How one service function misbehaves on purpose, for tests and demos.
// Huge: the function's own reply, padded far beyond what a client takes (HUGE_REPLY_BYTES).
enum class FailureMode { None, Drop, Malformed, Empty, Huge };

// Everything the sandbox can be told at start: the command line first, then the
// environment (QUORVEL_SANDBOX_<OPTION>, dashes as underscores), then the defaults.
struct SandboxOptions {
    int port = 8443;
    QString dataDir;
    bool plainHttp = false;
    quint32 seed = 1;
    int syntheticLocations = 0;
    // The process that started the sandbox (a test or a runner), whose end ends the sandbox;
    // 0: the sandbox outlives whoever started it.
    qint64 parentPid = 0;

    // Reply delays in milliseconds: one for every function, and per function.
    int delayMs = 0;
    QHash<QString, int> functionDelayMs;
    // Failure switches per function name; "*" stands for every function.
    QHash<QString, FailureMode> failures;

    // The request-signing secret (QUORVEL_SIGNING_SECRET; never printed).
    QString signingSecret;

    // Content switches and texts of the content system.
    QString appVersion;
    bool privacyConsent = true;
    QString privacyVersion;
    bool mobileRedirect = false;
    QString mobileRedirectUrl; // empty: the sandbox's own mobile site root
    QString mobileRedirectMessage;
    QString tollCheckBoxText;
    QString tollDetailsText;
    QString tollErrorText;

    // Driving directions: locations (latitude, longitude) that get "no route" and ones that
    // get an ambiguity answer.
    QList<QPair<double, double>> routeErrorPoints;
    QList<QPair<double, double>> routeAmbiguousPoints;

    int delayFor(const QString& function) const { return functionDelayMs.value(function, delayMs); }
    FailureMode failureFor(const QString& function) const;

    // Parses the arguments (argv[0] first). On --help, prints the help and sets `exitCode`
    // to 0 with `ok` false; on an error prints it and sets `exitCode` to 2.
    static SandboxOptions parse(const QStringList& arguments, bool* ok, int* exitCode);
    static QString helpText();
};
