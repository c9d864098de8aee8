#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One row of the airline table: the two-character code sent with a booking and the name the
// customer sees.
struct Airline {
    QString code;
    QString name;
    bool operator==(const Airline&) const = default;
};

// The fixed table of arriving airlines behind the airline picker (440 rows, built once on
// first use and never changed) and the lookup of a name by code. From QML the singleton
// offers the rows as {code, name} maps.
class Airlines : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList allAirlines READ allAirlinesList CONSTANT)
public:
    explicit Airlines(QObject* parent = nullptr) : QObject(parent) {}

    static const QList<Airline>& allAirlines();
    // The rows as maps {code, name}, in table order.
    static QVariantList allAirlinesList();
    // The place of the first row whose code equals `code` exactly (case counts), or -1.
    static int indexOfCode(const QString& code);
    // The name of the first row whose code equals `code` exactly; the empty text when none has it.
    Q_INVOKABLE static QString getAirlineNameByCode(const QString& code);
};
