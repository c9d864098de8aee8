#pragma once

#include "StoredFixtures.h"
#include "ScreenHarness.h"

#include "core/app/PopUpManager.h"
#include "core/components/CustomTextInput.h"
#include "renderer/ModifyMyReservationsItemRenderer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Helpers of the stored-reservation screen tests: the rows a list shows, typing into a field,
// a drag across a row, the open alerts.
namespace StoredScreens {

inline QList<ModifyMyReservationsItemRenderer*> rows(const ScreenHarness& h)
{
    QList<ModifyMyReservationsItemRenderer*> out;
    auto* list = h.find<QQuickItem>("reservationsList");
    if (!list)
        return out;
    const QVariant content = list->property("contentItem");
    auto* contentItem = content.value<QQuickItem*>();
    if (!contentItem)
        return out;
    QList<QQuickItem*> children = contentItem->childItems();
    std::sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    for (QQuickItem* child : children)
        if (auto* row = qobject_cast<ModifyMyReservationsItemRenderer*>(child); row && row->isVisible())
            out.append(row);
    return out;
}

inline QStringList rowLabels(const ScreenHarness& h)
{
    QStringList out;
    for (auto* row : rows(h))
        out << row->labelText();
    return out;
}

inline QString text(const ScreenHarness& h, const QString& objectName)
{
    QObject* o = h.find(objectName);
    return o ? o->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// Types a text as the user would: the field gets the focus, its text field the edit.
inline void type(CustomTextInput* field, const QString& text)
{
    QVERIFY(field);
    field->forceActiveFocus();
    field->userEdit(text);
}

// A pointer drag across an item, from its centre by (dx, dy), in small steps.
inline void drag(QQuickWindow* window, QQuickItem* item, qreal dx, qreal dy)
{
    const QPointF start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPoint from = start.toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = (start + QPointF(dx * i / steps, dy * i / steps)).toPoint();
        QTest::mouseMove(window, at, 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, (start + QPointF(dx, dy)).toPoint(), 10);
}

// The open alerts of the window, the topmost last.
inline QList<QQuickItem*> alerts(const ScreenHarness& h) { return PopUpManager::popUps(h.window()); }

} // namespace StoredScreens
