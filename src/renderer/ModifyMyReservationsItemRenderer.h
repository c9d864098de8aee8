#pragma once

#include "renderer/DeleteableItemRenderer.h"

// The row of both stored-reservation lists: a StoredReservationItem's `title` above its
// two-line `message` (style class "dealsListMessage", as the deal rows' messages), the
// right-pointing arrow at the right edge, and the Delete button of a deletable row.
class ModifyMyReservationsItemRenderer : public DeleteableItemRenderer {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString MESSAGE_STYLE_NAME = QStringLiteral("dealsListMessage");

    explicit ModifyMyReservationsItemRenderer(QQuickItem* parent = nullptr);

protected:
    // The title's location code, " (MCO)", identifies the place: a long title cuts the name.
    QString keptLabelEnd(const QString& label) const override;
};
