#pragma once

#include <QString>
#include <optional>

// One of the two privacy-consent records: a persistent key-value record named like the one
// key it holds ("privacyPolicySiteCoreVersion", "privacyPolicyAcceptedValue"). Each write
// goes to the device at once.
class ConsentRecord {
public:
    static inline const QString VERSION = QStringLiteral("privacyPolicySiteCoreVersion");
    static inline const QString ACCEPTED = QStringLiteral("privacyPolicyAcceptedValue");
    static inline const QString YES = QStringLiteral("yes");

    explicit ConsentRecord(const QString& name) : m_name(name) {}

    QString name() const { return m_name; }
    // True when the record holds nothing at all.
    bool holdsNothing() const;
    // The key's text; nothing when the key is absent.
    std::optional<QString> value() const;
    // Stores the text; nothing removes the key.
    void setValue(const std::optional<QString>& value);

private:
    QString m_name;
};
