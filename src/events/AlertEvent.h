#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The result of a CustomAlertPopUp, delivered with its alertClosed signal: which button closed
// it. It does not bubble. Lives as long as the pop-up that raised it.
class AlertEvent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Raised by CustomAlertPopUp")
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(int selectedOption READ selectedOption CONSTANT)
public:
    static inline const QString ALERT_CLOSED = QStringLiteral("alertClosed");
    // The confirming button (OK) and the cancelling one (NO); Q.AlertEvent.OK in QML.
    enum Option { OK = 0, NO = 1 };
    Q_ENUM(Option)

    explicit AlertEvent(const QString& type, QObject* parent = nullptr) : QObject(parent), m_type(type) {}

    QString type() const { return m_type; }
    int selectedOption() const { return m_selectedOption; }
    void setSelectedOption(int option) { m_selectedOption = option; }

private:
    QString m_type;
    int m_selectedOption = 0;
};
