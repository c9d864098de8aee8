#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the date pickers report: "done" with the date and time the spinner showed when the
// customer confirmed, or "cancel" without a date. Neither bubbles nor can be cancelled.
class DateTimeSelectorEvent {
    Q_GADGET
    QML_VALUE_TYPE(dateTimeSelectorEvent)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate CONSTANT)
    Q_PROPERTY(bool bubbles READ bubbles CONSTANT)
    Q_PROPERTY(bool cancelable READ cancelable CONSTANT)
public:
    static inline const QString DONE = QStringLiteral("done");
    static inline const QString CANCEL = QStringLiteral("cancel");

    DateTimeSelectorEvent() = default;
    DateTimeSelectorEvent(const QString& type, const QDateTime& selectedDate = {}) : m_type(type), m_selectedDate(selectedDate) {}

    QString type() const { return m_type; }
    // Set only for "done".
    QDateTime selectedDate() const { return m_selectedDate; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }

    bool operator==(const DateTimeSelectorEvent&) const = default;

private:
    QString m_type;
    QDateTime m_selectedDate;
};
