#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the airline picker reports: "done" with the name and code of the row the spinner
// shows, or "cancel" without them. Neither bubbles nor can be cancelled.
class AirlineSelectorEvent {
    Q_GADGET
    QML_VALUE_TYPE(airlineSelectorEvent)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString selectedAirline READ selectedAirline CONSTANT)
    Q_PROPERTY(QString selectedAirlineCode READ selectedAirlineCode CONSTANT)
    Q_PROPERTY(bool bubbles READ bubbles CONSTANT)
    Q_PROPERTY(bool cancelable READ cancelable CONSTANT)
public:
    static inline const QString DONE = QStringLiteral("done");
    static inline const QString CANCEL = QStringLiteral("cancel");

    AirlineSelectorEvent() = default;
    explicit AirlineSelectorEvent(const QString& type, const QString& selectedAirline = {},
                                  const QString& selectedAirlineCode = {})
        : m_type(type), m_selectedAirline(selectedAirline), m_selectedAirlineCode(selectedAirlineCode)
    {
    }

    QString type() const { return m_type; }
    // Both set only for "done" (null texts on "cancel").
    QString selectedAirline() const { return m_selectedAirline; }
    QString selectedAirlineCode() const { return m_selectedAirlineCode; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }

    bool operator==(const AirlineSelectorEvent&) const = default;

private:
    QString m_type;
    QString m_selectedAirline;
    QString m_selectedAirlineCode;
};
