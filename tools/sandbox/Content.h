#pragma once

#include <QList>
#include <QString>
#include <optional>

struct SandboxContext;

// A text of the brand's content system, identified by a GUID.
struct ContentTerm {
    QString guid;          // in braces, upper case
    QString name;
    QString description;
};

// A country record of "countrydata".
struct CountryRecord {
    QString name, code, culture, currency, dialCode, optInText, privacyPolicy, policyPath;
};

namespace Content {
// The term of a GUID (braces and letter case do not matter), with the switches and texts
// that the options set; nothing for a GUID the content system does not hold.
std::optional<ContentTerm> term(const SandboxContext& context, const QString& guid);
QList<ContentTerm> terms(const SandboxContext& context);
QList<CountryRecord> countries(const SandboxContext& context);
} // namespace Content
