/*
 * Keeps one process-wide table of style classes, each a map of property names to values, and turns
 * raw style values into numbers. declare and remove change the table first and then emit
 * classChanged on the single instance, so listeners already read the new state. The table has no
 * lock.
 */
#include "platform/style/StyleSheet.h"

#include "platform/foundation/DPIUtil.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlEngine>

namespace {
QHash<QString, QVariantMap>& classes()
{
    static QHash<QString, QVariantMap> table;
    return table;
}
} // namespace

StyleSheet* StyleSheet::instance()
{
    // The application object becomes the parent, so it should exist before the first call.
    static StyleSheet* sheet = new StyleSheet(QCoreApplication::instance());
    return sheet;
}

StyleSheet* StyleSheet::create(QQmlEngine*, QJSEngine*)
{
    StyleSheet* sheet = instance();
    // Otherwise the QML engine would own the singleton and delete it with itself, while C++ code
    // still uses it.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    return sheet;
}

void StyleSheet::declare(const QString& name, const QVariantMap& declaration)
{
    // Creates the class if it is new, then merges key by key: {a: 1, b: 2} followed by {b: 3}
    // gives {a: 1, b: 3}.
    QVariantMap& merged = classes()[name];
    for (auto it = declaration.begin(); it != declaration.end(); ++it)
        merged.insert(it.key(), it.value());
    emit instance()->classChanged(name, declaration.keys());
}

bool StyleSheet::hasClass(const QString& name) { return classes().contains(name); }

// Tells an undeclared class from one declared empty; mergedDeclaration returns an empty map for
// both.
std::optional<QVariantMap> StyleSheet::declaration(const QString& name)
{
    const auto it = classes().constFind(name);
    if (it == classes().constEnd())
        return std::nullopt;
    return *it;
}

QVariantMap StyleSheet::mergedDeclaration(const QString& name) { return classes().value(name); }

void StyleSheet::remove(const QString& name)
{
    // The empty key list goes with a removal, and an unknown name emits nothing.
    if (classes().remove(name))
        emit instance()->classChanged(name, {});
}

QVariant StyleSheet::resolve(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList)
        return DPIUtil::getSourceValue(value.toList());
    return value;
}

double StyleSheet::number(const QVariant& value, double fallback)
{
    const QVariant v = resolve(value);
    if (!v.isValid() || v.isNull())
        return fallback;
    bool ok = false;
    // Text that reads as a number counts: "12.5" gives 12.5, while "abc" gives the fallback.
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}
