/*
 * Converts between QDateTime and text with ICU formatters that are cached per thread and reused.
 * Both format() and parse() fetch a formatter by pattern and locale, then set its time zone before
 * use, because a cached formatter still carries the state of its previous call. An empty locale
 * name is resolved to the device locale, which setDeviceLocale() can override. Failures come back
 * as an empty text or an invalid QDateTime.
 */
#include "utils/IcuDateFormat.h"

#include <QHash>
#include <QLocale>
#include <QTimeZone>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

const QString IcuDateFormat::POSIX_LOCALE = QStringLiteral("en_US_POSIX");
const QString IcuDateFormat::DISPLAY_LOCALE = QStringLiteral("en_US");

namespace {

// Empty means no override, so deviceLocale() asks the system on each call.
QString g_deviceLocale;

icu::UnicodeString toIcu(const QString& text)
{
    // Both libraries store UTF-16, so the code units are copied as they are and the length counts
    // units, not characters.
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    // The length is passed because ICU's buffer need not end in a null character.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString resolveLocale(const QString& locale)
{
    return locale.isEmpty() ? IcuDateFormat::deviceLocale() : locale;
}

// Formatters are costly to build; each thread keeps the ones it used, per pattern and locale.
// The cache is small: the app uses a handful of patterns.
icu::SimpleDateFormat* formatterFor(const QString& pattern, const QString& locale)
{
    // One cache per thread also keeps threads from sharing a formatter, whose zone and leniency
    // are changed on every use.
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    // The null character keeps the two parts apart; without it "de" with "Ey" and "deE" with "y"
    // would share a key.
    const QString key = locale + QChar(0) + pattern;
    auto it = cache.find(key);
    if (it != cache.end())
        return it->get();
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_shared<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale(locale.toLatin1().constData()),
                                                             status);
    if (U_FAILURE(status))
        return nullptr;
    // Clearing destroys the cached formatters, so a pointer returned earlier must not be used
    // after another call of this function on the same thread.
    if (cache.size() >= 64)
        cache.clear();
    cache.insert(key, formatter);
    return formatter.get();
}

// A zone with exactly the moment's offset, so that ICU's wall-clock fields are Qt's.
icu::TimeZone* zoneFor(const QDateTime& moment)
{
    QByteArray id;
    switch (moment.timeSpec()) {
    case Qt::LocalTime:
        id = QTimeZone::systemTimeZoneId();
        break;
    case Qt::UTC:
        id = "UTC";
        break;
    case Qt::TimeZone:
        id = moment.timeZone().id();
        break;
    case Qt::OffsetFromUTC:
        break;
    }
    if (id.isEmpty())
        id = "GMT";
    // Qt gives the offset in seconds and ICU wants milliseconds: two hours east is 7200 * 1000 =
    // 7200000. The id only names the zone; the offset alone sets the clock fields. The caller
    // takes ownership.
    return new icu::SimpleTimeZone(moment.offsetFromUtc() * 1000, icu::UnicodeString::fromUTF8(id.constData()));
}

// True when the pattern holds a time-zone field outside quoted literal text.
bool hasZoneField(const QString& pattern)
{
    // A doubled quote flips the flag twice and so changes nothing. In "HH:mm'Z'" the Z is literal
    // text, while in "HH:mmZ" it is a zone field.
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && QStringView(u"zZOvVXx").contains(c))
            return true;
    }
    return false;
}

} // namespace

QString IcuDateFormat::deviceLocale()
{
    if (!g_deviceLocale.isEmpty())
        return g_deviceLocale;
    const QString name = QLocale::system().name();
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return QStringLiteral("en_US");
    return name;
}

void IcuDateFormat::setDeviceLocale(const QString& name) { g_deviceLocale = name; }

QString IcuDateFormat::format(const QDateTime& moment, const QString& pattern, const QString& locale)
{
    if (!moment.isValid() || pattern.isEmpty())
        return {};
    icu::SimpleDateFormat* formatter = formatterFor(pattern, resolveLocale(locale));
    if (!formatter)
        return {};
    formatter->adoptTimeZone(zoneFor(moment));
    icu::UnicodeString out;
    formatter->format(UDate(moment.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QDateTime IcuDateFormat::parse(const QString& text, const QString& pattern, const QString& locale, ParseMode mode)
{
    if (text.isEmpty() || pattern.isEmpty())
        return {};
    icu::SimpleDateFormat* formatter = formatterFor(pattern, resolveLocale(locale));
    if (!formatter)
        return {};
    // Fields are read as UTC wall-clock values and then placed in local time by Qt, which
    // also decides what a local time inside a daylight-saving gap means.
    formatter->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    // Set on each call, since strict and lenient parses of the same pattern share one cached
    // formatter.
    formatter->setLenient(mode == Lenient);
    const icu::UnicodeString source = toIcu(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(source, position);
    // ICU stops quietly at text it doesn't need: "03/07/2025x" read by "MM/dd/yyyy" ends at index
    // 10 of 11 and is refused here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length())
        return {};
    const qint64 ms = qint64(parsed);
    // With a zone in the text the parsed value is already the true instant, so only its
    // presentation changes to local time.
    if (hasZoneField(pattern))
        return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    // Reading the value back as UTC recovers the fields as written: "09:00" was parsed as 09:00
    // UTC and becomes 09:00 local, with no shift by the offset.
    const QDateTime fields = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    QDateTime local(fields.date(), fields.time(), Qt::LocalTime);
    return local.isValid() ? local : QDateTime();
}

QString IcuDateFormat::bestPattern(const QString& skeleton, const QString& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(
        icu::Locale(resolveLocale(locale).toLatin1().constData()), status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    return U_FAILURE(status) ? QString() : fromIcu(best);
}

bool IcuDateFormat::uses24HourClock(const QString& locale)
{
    // In a skeleton "j" stands for the locale's preferred hour field, so en_US yields an "h"
    // pattern and de_DE an "H" one. Quoted text is skipped because a literal may contain the same
    // letters. If no pattern can be made, the answer is false.
    const QString pattern = bestPattern(QStringLiteral("jm"), locale);
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'H' || c == u'k'))
            return true;
    }
    return false;
}
