/*
 * Builds the query text of a service call from an ordered list of keys and values, and signs it.
 * ServiceValues keeps the entries in the order in which their keys were first set; buildQuery()
 * walks them in that order, skips the empty ones and writes the others through valueText() and, if
 * asked, escape(). sign() works on the finished text, so a later change to order, values or
 * escaping no longer matches the signature. unescape() reverses escape().
 */
#include "platform/http/ServiceQuery.h"

#include <QLocale>
#include <QMessageAuthenticationCode>
#include <cmath>

ServiceValues::ServiceValues(std::initializer_list<QPair<QString, QVariant>> values)
{
    for (const auto& v : values)
        set(v.first, v.second);
}

void ServiceValues::set(const QString& key, const QVariant& value)
{
    // Replacing in place keeps the key's position and so the order of the query. Setting a, then
    // b, then a again leaves a first, with its new value.
    for (auto& e : m_entries) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

void ServiceValues::remove(const QString& key)
{
    m_entries.removeIf([&](const auto& e) { return e.first == key; });
}

bool ServiceValues::contains(const QString& key) const
{
    for (const auto& e : m_entries)
        if (e.first == key)
            return true;
    return false;
}

QVariant ServiceValues::value(const QString& key) const
{
    for (const auto& e : m_entries)
        if (e.first == key)
            return e.second;
    return {};
}

QStringList ServiceValues::keys() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out.append(e.first);
    return out;
}

namespace ServiceQuery {

// Decides what buildQuery() leaves out: false, zero and NaN count as empty just as an empty text
// does. The text "0" is not empty and is sent.
bool isEmptyValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return d == 0.0 || std::isnan(d);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong() == 0;
    default:
        return value.toString().isEmpty();
    }
}

QString valueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // The shortest text that reads back as the same number; whole numbers without an
        // exponent up to 1e21 (100000, not 1e+05).
        const double d = value.toDouble();
        // A value of 2.0 gives 2 here, while 2.5 falls through and gives 2.5.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e21)
            return QString::number(d, 'f', 0);
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

// Works on UTF-16 units, not on UTF-8 bytes: U+00E9 becomes %E9, U+20AC becomes %u20AC, and a
// character above U+FFFF becomes two %u groups, one for each surrogate.
QString escape(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size() * 3);
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool kept = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
            || c == u'@' || c == u'*' || c == u'_' || c == u'+' || c == u'-' || c == u'.' || c == u'/';
        if (kept) {
            out += qc;
        } else if (c < 0x100) {
            out += u'%';
            out += QLatin1Char(hex[(c >> 4) & 0xF]);
            out += QLatin1Char(hex[c & 0xF]);
        } else {
            out += QLatin1String("%u");
            out += QLatin1Char(hex[(c >> 12) & 0xF]);
            out += QLatin1Char(hex[(c >> 8) & 0xF]);
            out += QLatin1Char(hex[(c >> 4) & 0xF]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    return out;
}

namespace {
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}
} // namespace

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'%') {
            // All six characters must be there. For %u20AC v runs through 2, 32, 522 and 8364,
            // which is U+20AC.
            if (i + 5 < n && (text.at(i + 1) == u'u' || text.at(i + 1) == u'U')) {
                int v = 0;
                bool ok = true;
                for (int k = 2; k <= 5; ++k) {
                    const int h = hexValue(text.at(i + k));
                    if (h < 0) { ok = false; break; }
                    v = v * 16 + h;
                }
                if (ok) {
                    out += QChar(char16_t(v));
                    i += 5;
                    continue;
                }
            }
            // Two digits give one code unit: %E9 is 14 * 16 + 9 = 233. A '%' that starts no
            // complete escape is copied as it stands.
            if (i + 2 < n) {
                const int h1 = hexValue(text.at(i + 1));
                const int h2 = hexValue(text.at(i + 2));
                if (h1 >= 0 && h2 >= 0) {
                    out += QChar(char16_t(h1 * 16 + h2));
                    i += 2;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// The function name and the keys are written as they are; escapeValues concerns the values alone.
// With a = 1, b empty and c = "x y", the function f gives function=f&a=1&c=x%20y when escaped.
QString buildQuery(const QString& functionName, const ServiceValues& values, bool escapeValues)
{
    QString query = QStringLiteral("function=") + functionName;
    for (const auto& e : values.entries()) {
        if (isEmptyValue(e.second))
            continue;
        const QString text = valueText(e.second);
        query += u'&';
        query += e.first;
        query += u'=';
        query += escapeValues ? escape(text) : text;
    }
    return query;
}

// The signature is the HMAC-SHA1 of the query's UTF-8 bytes, keyed with those of the secret, as 40
// uppercase hex digits.
QString sign(const QString& secret, const QString& query)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(query.toUtf8(), secret.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

} // namespace ServiceQuery
