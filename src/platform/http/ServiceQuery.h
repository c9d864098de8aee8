#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The named values of one call to the rental web service: a keyed set that yields its keys
// in the order they were first set. Setting a key again replaces its value in place.
class ServiceValues {
public:
    ServiceValues() = default;
    ServiceValues(std::initializer_list<QPair<QString, QVariant>> values);

    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    QStringList keys() const;
    const QList<QPair<QString, QVariant>>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<QPair<QString, QVariant>> m_entries;
};

namespace ServiceQuery {

// True for the values a query leaves out together with their key: no value, the empty
// text, the number 0, not-a-number and false. The texts "0" and "false" are not empty.
bool isEmptyValue(const QVariant& value);

// The text a non-empty value is sent as.
QString valueText(const QVariant& value);

// Per 16-bit code unit: A-Z a-z 0-9 and @ * _ + - . / unchanged; other units below 0x100 as
// %XX; from 0x100 up as %uXXXX (upper-case hexadecimal).
QString escape(const QString& text);

// The inverse of escape, as the service decodes a query value; "+" stays "+". Malformed
// escapes are kept as they stand.
QString unescape(const QString& text);

// "function=NAME", then "&key=value" for each non-empty value in order. Values are escaped
// unless `escapeValues` is false.
QString buildQuery(const QString& functionName, const ServiceValues& values, bool escapeValues = true);

// HMAC-SHA1 of the query's UTF-8 bytes under the secret's UTF-8 bytes, as 40 upper-case
// hexadecimal digits.
QString sign(const QString& secret, const QString& query);

} // namespace ServiceQuery
