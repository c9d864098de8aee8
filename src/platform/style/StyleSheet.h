#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;

// The app's style classes: named declarations of style values (font size, colour, paddings,
// ...) that controls take by name. Declaring a class again merges the new values into it,
// later values winning. A value may be a per-density list (160, 240, 320, and optionally the
// iPad), which resolve() turns into the entry for the running device.
class StyleSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static StyleSheet* instance();
    static StyleSheet* create(QQmlEngine*, QJSEngine*);

    // Merges `declaration` into the class `name`.
    Q_INVOKABLE static void declare(const QString& name, const QVariantMap& declaration);
    Q_INVOKABLE static bool hasClass(const QString& name);
    // The merged declaration of a class; none when the class was never declared.
    static std::optional<QVariantMap> declaration(const QString& name);
    Q_INVOKABLE static QVariantMap mergedDeclaration(const QString& name);
    // Forgets a class (tests and reloads).
    Q_INVOKABLE static void remove(const QString& name);

    // A per-density list becomes its entry for the device; any other value stays as it is.
    static QVariant resolve(const QVariant& value);
    // resolve() read as a number; `fallback` when the value is absent or not a number.
    static double number(const QVariant& value, double fallback = 0);

signals:
    // A class was declared (`keys`: the names it set) or removed (no keys).
    void classChanged(const QString& name, const QStringList& keys);

private:
    // Not default-constructible, so that QML takes the one instance from create().
    explicit StyleSheet(QObject* parent) : QObject(parent) {}
};
