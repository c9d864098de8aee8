/*
 * Turns the environment and the command line into one SandboxOptions value. parse() sets defaults,
 * then makes two passes over a single option table, first for the environment and then for the
 * arguments, and both passes store values through the same setters. The small parsers check a
 * text, write the result and report failure by their return value, some with a message of their
 * own. The caller has to look at the ok flag before using the options; failureFor() then answers
 * which failure a service function is set to show.
 */
#include "SandboxOptions.h"

#include <cstdio>
#include <functional>

namespace {

// The development default of the app's signing secret (the app's settings table has the same).
const char kDefaultSecret[] = "5A3C9E10";

// Derives the variable from the option name, so delay-ms is read from QUORVEL_SANDBOX_DELAY_MS.
// The option table therefore holds one name per option, but helpText() spells the variables out
// and has to match.
QString envName(const QString& option)
{
    QString name = option.toUpper();
    name.replace(u'-', u'_');
    return QStringLiteral("QUORVEL_SANDBOX_") + name;
}

// Ignores case and surrounding spaces. Any other word, and empty text too, returns false and
// leaves *value as it was.
bool parseSwitch(const QString& text, bool* value)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("on") || t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes")) {
        *value = true;
        return true;
    }
    if (t == QLatin1String("off") || t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no")) {
        *value = false;
        return true;
    }
    return false;
}

// Stores nothing until both parts are accepted. A later item for the same function replaces the
// earlier one, because insert() overwrites.
bool parseFailure(const QString& text, SandboxOptions& o, QString* error)
{
    const qsizetype eq = text.indexOf(u'=');
    // Position 0 is refused along with -1, since the text then names no function.
    if (eq <= 0) {
        *error = QStringLiteral("--fail expects FUNCTION=MODE, got \"%1\"").arg(text);
        return false;
    }
    const QString function = text.left(eq).trimmed();
    // Only the mode is lower-cased. The function keeps its case because failureFor() looks it up
    // by exact name.
    const QString mode = text.mid(eq + 1).trimmed().toLower();
    FailureMode m;
    if (mode == QLatin1String("drop"))
        m = FailureMode::Drop;
    else if (mode == QLatin1String("malformed"))
        m = FailureMode::Malformed;
    else if (mode == QLatin1String("empty"))
        m = FailureMode::Empty;
    else if (mode == QLatin1String("huge"))
        m = FailureMode::Huge;
    else if (mode == QLatin1String("none") || mode == QLatin1String("off"))
        m = FailureMode::None;
    else {
        *error = QStringLiteral("unknown failure mode \"%1\" (drop, malformed, empty, huge or none)").arg(mode);
        return false;
    }
    // None is stored like the other modes, not skipped: that entry is what exempts one function
    // from a * rule.
    o.failures.insert(function, m);
    return true;
}

// Accepts two forms: 250 sets the general delay, and NAME=250 sets the delay of that function
// alone. They go to separate fields, so setting one leaves the other unchanged.
bool parseDelay(const QString& text, SandboxOptions& o, QString* error)
{
    bool ok = false;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) {
        const int ms = text.trimmed().toInt(&ok);
        if (!ok || ms < 0) {
            *error = QStringLiteral("--delay-ms expects N or FUNCTION=N, got \"%1\"").arg(text);
            return false;
        }
        o.delayMs = ms;
        return true;
    }
    const int ms = text.mid(eq + 1).trimmed().toInt(&ok);
    if (!ok || ms < 0 || eq == 0) {
        *error = QStringLiteral("--delay-ms expects N or FUNCTION=N, got \"%1\"").arg(text);
        return false;
    }
    o.functionDelayMs.insert(text.left(eq).trimmed(), ms);
    return true;
}

// The lower limit is inclusive; the upper one is the range of int, as toInt() fails on overflow. A
// caller with a tighter limit tests it afterwards, as port does with 65535. On failure *out keeps
// its value.
bool parseInt(const QString& text, int min, int* out)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < min)
        return false;
    *out = n;
    return true;
}

// "LAT,LON" or several of them separated by ";".
bool parsePoints(const QString& text, QList<QPair<double, double>>* out)
{
    // Starting from an empty list makes a command-line value replace the points from the
    // environment instead of adding to them. Empty text succeeds and leaves no points.
    out->clear();
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u',');
        bool okLat = false, okLon = false;
        const double lat = parts.value(0).trimmed().toDouble(&okLat);
        const double lon = parts.value(1).trimmed().toDouble(&okLon);
        // Latitude comes first and the limits are inclusive: "28.4,-81.3;29,-81" gives two points,
        // while "-95,28" is refused for its latitude. One bad item fails the whole text, with the
        // points before it already in the list.
        if (parts.size() != 2 || !okLat || !okLon || lat < -90 || lat > 90 || lon < -180 || lon > 180)
            return false;
        out->append({lat, lon});
    }
    return true;
}

} // namespace

FailureMode SandboxOptions::failureFor(const QString& function) const
{
    // The function's own entry beats *, even when it is None: with *=drop and a=none, every
    // function except a drops. The lookup uses an iterator because a plain value() could not tell
    // a stored None from no entry.
    const auto it = failures.constFind(function);
    if (it != failures.constEnd())
        return it.value();
    return failures.value(QStringLiteral("*"), FailureMode::None);
}

QString SandboxOptions::helpText()
{
    // The defaults quoted here are plain text, so a default changed in parse() has to be changed
    // here as well.
    return QStringLiteral(
        "Usage: quorvel-sandbox [options]\n"
        "\n"
        "The local stand-in of the rental web service, with the pictures, mobile pages and\n"
        "analytics endpoints the app uses. The first line of output is the service root.\n"
        "\n"
        "Options (each also read from the environment variable shown; the command line wins):\n"
        "  --port N                     port on 127.0.0.1, 0 for a free one (default 8443)\n"
        "                                 QUORVEL_SANDBOX_PORT\n"
        "  --data-dir D                 folder of the certificate, database, NMEA file and hits\n"
        "                                 (default ./sandbox-data) QUORVEL_SANDBOX_DATA_DIR\n"
        "  --plain-http                 serve http instead of https   QUORVEL_SANDBOX_PLAIN_HTTP=1\n"
        "  --delay-ms N | FUNCTION=N    delay every service reply, or one function's (repeatable)\n"
        "                                 QUORVEL_SANDBOX_DELAY_MS (comma-separated)\n"
        "  --fail FUNCTION=MODE         make a function fail: drop (close the connection without a\n"
        "                               reply), malformed (text that is not XML), empty (an empty\n"
        "                               body), huge (its reply padded to 24 MiB, streamed without\n"
        "                               a length) or none; FUNCTION * means every function\n"
        "                               (repeatable)\n"
        "                                 QUORVEL_SANDBOX_FAIL (comma-separated)\n"
        "  --seed N                     seed of the generated data (default 1) QUORVEL_SANDBOX_SEED\n"
        "  --synthetic-locations N      add N generated locations to the list (for benchmarks)\n"
        "                                 QUORVEL_SANDBOX_SYNTHETIC_LOCATIONS\n"
        "  --parent-pid PID             end (as on SIGTERM) when process PID, the one that started\n"
        "                               the sandbox, ends, however it ends (tests set it)\n"
        "                                 QUORVEL_SANDBOX_PARENT_PID\n"
        "  --app-version V              Version of getmobileappversion (default 1.0.12)\n"
        "                                 QUORVEL_SANDBOX_APP_VERSION\n"
        "  --privacy-consent on|off     the content system's privacy-consent switch (default on)\n"
        "                                 QUORVEL_SANDBOX_PRIVACY_CONSENT\n"
        "  --privacy-version V          the privacy-policy version (default 2024.1)\n"
        "                                 QUORVEL_SANDBOX_PRIVACY_VERSION\n"
        "  --mobile-redirect on|off     the mobile-web redirect switch (default off)\n"
        "                                 QUORVEL_SANDBOX_MOBILE_REDIRECT\n"
        "  --mobile-redirect-url URL    the redirect address (default: this sandbox's /mobile/)\n"
        "                                 QUORVEL_SANDBOX_MOBILE_REDIRECT_URL\n"
        "  --mobile-redirect-message T  the redirect message   QUORVEL_SANDBOX_MOBILE_REDIRECT_MESSAGE\n"
        "  --toll-checkbox-text T       the toll-service check-box label\n"
        "                                 QUORVEL_SANDBOX_TOLL_CHECKBOX_TEXT\n"
        "  --toll-details-text T        the toll-service details   QUORVEL_SANDBOX_TOLL_DETAILS_TEXT\n"
        "  --toll-error-text T          the toll-service error text QUORVEL_SANDBOX_TOLL_ERROR_TEXT\n"
        "  --route-error LAT,LON[;...]  directions from or to these places find no route\n"
        "                                 QUORVEL_SANDBOX_ROUTE_ERROR\n"
        "  --route-ambiguous LAT,LON[;...]  these places are ambiguous for the directions\n"
        "                                 QUORVEL_SANDBOX_ROUTE_AMBIGUOUS\n"
        "  --help                       this text\n"
        "\n"
        "Environment only:\n"
        "  QUORVEL_SIGNING_SECRET       the request-signing secret (default: the app's development\n"
        "                               value); never printed\n"
        "  QUORVEL_MAP_KEY              the map key the directions accept (default: the app's\n"
        "                               development value); never printed\n"
        "\n"
        "Requests: POST <root>?function=NAME&key=value... with the header\n"
        "  PLOV-Authorization: SorvanIPhone:<HMAC-SHA1 of the query text, 40 upper-case hex digits>\n"
        "Other endpoints: /images/vehicles/<name>.png, /images/deals/<name>.png, /mobile/...,\n"
        "  /social/<name>, /cityguide, /analytics/track, /analytics/beacon, GET|DELETE /analytics/hits,\n"
        "  POST /directions/route?api_key=KEY, GET /directions/staticmap.\n");
}

SandboxOptions SandboxOptions::parse(const QStringList& arguments, bool* ok, int* exitCode)
{
    SandboxOptions o;
    o.dataDir = QStringLiteral("sandbox-data");
    o.appVersion = QStringLiteral("1.0.12");
    o.privacyVersion = QStringLiteral("2024.1");
    o.mobileRedirectMessage = QStringLiteral(
        "This version of the app is no longer supported. Please continue on our mobile web site.");
    o.tollCheckBoxText = QStringLiteral("I understand and agree to the PlatePass Terms and Conditions.");
    o.tollDetailsText = QStringLiteral(
        "PlatePass all-inclusive toll service: for a flat daily fee, unlimited use of electronic toll "
        "lanes, bridges and tunnels during your rental, charged only for the days you use a toll road "
        "(capped per rental). If you decline it and still drive through a cashless toll, each toll is "
        "charged at the highest undiscounted rate plus an administrative fee per toll.");
    o.tollErrorText = QStringLiteral("You must accept the PlatePass Terms and Conditions.");
    // The secret has no command-line option. Asking whether the variable is set, not whether it
    // has text, keeps an empty variable from silently selecting the default; the last check in
    // parse() refuses it.
    o.signingSecret = qEnvironmentVariableIsSet("QUORVEL_SIGNING_SECRET")
        ? qEnvironmentVariable("QUORVEL_SIGNING_SECRET")
        : QString::fromLatin1(kDefaultSecret);

    *ok = true;
    *exitCode = 0;
    // Shared by the setters and both passes. The delay and failure parsers fill it with a precise
    // message; when it stays empty, the pass builds a general "bad value" text. It is cleared
    // before each setter call so that no older message is reported.
    QString error;

    using Setter = std::function<bool(const QString&)>;
    // An option with takesValue false may stand alone, but still accepts "--name=value". A
    // repeatable one has its environment value split at commas, and its setter may run several
    // times.
    struct Opt {
        const char* name;
        bool takesValue;
        bool repeatable;
        Setter set;
    };
    // The setters hold references to the local o and error, so the table must not outlive this
    // call. A new option needs an entry here and its lines in helpText(); a repeatable one also
    // needs its reset in the argument loop.
    const QList<Opt> opts = {
        {"port", true, false, [&](const QString& v) { return parseInt(v, 0, &o.port) && o.port <= 65535; }},
        {"data-dir", true, false, [&](const QString& v) { o.dataDir = v; return !v.isEmpty(); }},
        {"plain-http", false, false, [&](const QString& v) { return parseSwitch(v, &o.plainHttp); }},
        {"delay-ms", true, true, [&](const QString& v) { return parseDelay(v, o, &error); }},
        {"fail", true, true, [&](const QString& v) { return parseFailure(v, o, &error); }},
        {"seed", true, false,
         [&](const QString& v) {
             int n = 0;
             if (!parseInt(v, 0, &n))
                 return false;
             // parseInt() has already ruled out negative numbers, so the cast cannot wrap.
             o.seed = quint32(n);
             return true;
         }},
        {"synthetic-locations", true, false, [&](const QString& v) { return parseInt(v, 0, &o.syntheticLocations); }},
        {"parent-pid", true, false,
         [&](const QString& v) {
             bool number = false;
             o.parentPid = v.trimmed().toLongLong(&number);
             // Text that is not a number leaves parentPid at 0. PID 1 is refused as well as 0 and
             // negatives, so the lowest accepted value is 2.
             return number && o.parentPid > 1;
         }},
        {"app-version", true, false, [&](const QString& v) { o.appVersion = v; return true; }},
        {"privacy-consent", true, false, [&](const QString& v) { return parseSwitch(v, &o.privacyConsent); }},
        {"privacy-version", true, false, [&](const QString& v) { o.privacyVersion = v; return true; }},
        {"mobile-redirect", true, false, [&](const QString& v) { return parseSwitch(v, &o.mobileRedirect); }},
        {"mobile-redirect-url", true, false, [&](const QString& v) { o.mobileRedirectUrl = v; return true; }},
        {"mobile-redirect-message", true, false, [&](const QString& v) { o.mobileRedirectMessage = v; return true; }},
        {"toll-checkbox-text", true, false, [&](const QString& v) { o.tollCheckBoxText = v; return true; }},
        {"toll-details-text", true, false, [&](const QString& v) { o.tollDetailsText = v; return true; }},
        {"toll-error-text", true, false, [&](const QString& v) { o.tollErrorText = v; return true; }},
        {"route-error", true, false, [&](const QString& v) { return parsePoints(v, &o.routeErrorPoints); }},
        {"route-ambiguous", true, false, [&](const QString& v) { return parsePoints(v, &o.routeAmbiguousPoints); }},
    };

    // Reports a usage error with exit code 2 and returns a copy of the options read so far.
    // Callers return that result at once, so the first error ends parsing.
    auto fail = [&](const QString& message) {
        std::fprintf(stderr, "quorvel-sandbox: %s\n(see --help)\n", qPrintable(message));
        *ok = false;
        *exitCode = 2;
        return o;
    };

    // The environment first, so that the command line overrides it.
    for (const Opt& opt : opts) {
        const QString env = envName(QString::fromLatin1(opt.name));
        const QByteArray envKey = env.toLatin1();
        if (!qEnvironmentVariableIsSet(envKey.constData()))
            continue;
        const QString value = qEnvironmentVariable(envKey.constData());
        // Only repeatable options are split. The others keep their commas, which the LAT,LON
        // points and the message texts need. A repeatable variable that is set but empty gives no
        // parts and changes nothing.
        const QStringList parts = opt.repeatable ? value.split(u',', Qt::SkipEmptyParts) : QStringList{value};
        for (const QString& part : parts) {
            error.clear();
            if (!opt.set(part))
                return fail(error.isEmpty() ? QStringLiteral("bad value of %1").arg(env) : error);
        }
    }

    QHash<QString, bool> seenOnCommandLine;
    // Starts at 1 because the first argument is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        // Help also sets ok to false, so the caller must stop, but with exit code 0. The
        // environment has been read by now, so a bad variable is reported before --help is seen.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(qPrintable(helpText()), stdout);
            *ok = false;
            *exitCode = 0;
            return o;
        }
        if (!arg.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        QString name = arg.mid(2);
        QString value;
        bool hasValue = false;
        // Only the first equals sign separates name and value, so --fail=a=drop gives the name
        // fail and the value a=drop.
        const qsizetype eq = name.indexOf(u'=');
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        const Opt* found = nullptr;
        for (const Opt& opt : opts)
            if (name == QLatin1String(opt.name))
                found = &opt;
        if (!found)
            return fail(QStringLiteral("unknown option --%1").arg(name));
        if (found->takesValue && !hasValue) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("--%1 needs a value").arg(name));
            // Takes the next argument whatever it looks like, even if it begins with dashes, and
            // moves i past it so that it is not read as an option.
            value = arguments.at(++i);
        } else if (!found->takesValue && !hasValue) {
            // Lets a bare switch go through the same setter as --plain-http=off, since
            // parseSwitch() reads "on" as true.
            value = QStringLiteral("on");
        }
        // A repeatable option given on the command line replaces what the environment said.
        if (found->repeatable && !seenOnCommandLine.value(name)) {
            if (name == QLatin1String("fail"))
                o.failures.clear();
            else if (name == QLatin1String("delay-ms")) {
                // Both forms of delay are dropped together: after
                // QUORVEL_SANDBOX_DELAY_MS=100,a=500, a single --delay-ms b=50 leaves only b
                // delayed.
                o.functionDelayMs.clear();
                o.delayMs = 0;
            }
        }
        // Marked after the reset above, so a second --fail or --delay-ms adds to the first instead
        // of clearing it.
        seenOnCommandLine.insert(name, true);
        error.clear();
        if (!found->set(value))
            return fail(error.isEmpty() ? QStringLiteral("bad value \"%1\" of --%2").arg(value, name) : error);
    }
    if (o.signingSecret.isEmpty())
        return fail(QStringLiteral("QUORVEL_SIGNING_SECRET is set but empty"));
    return o;
}
