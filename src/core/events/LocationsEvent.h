#pragma once

#include <QString>

// The event by which a location presenter announces that its list was set. As a signal it
// is the presenter's `locationsLoaded`; this class names its type for listeners that
// dispatch on it. Not bubbling, not cancelable, without further fields.
class LocationsEvent {
public:
    static inline const QString LOCATIONS_LOADED_EVENT = QStringLiteral("locationsLoaded");

    explicit LocationsEvent(const QString& type = LOCATIONS_LOADED_EVENT) : m_type(type) {}

    QString type() const { return m_type; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }

private:
    QString m_type;
};
