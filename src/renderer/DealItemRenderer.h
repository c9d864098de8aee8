#pragma once

#include "renderer/HTMLIconItemRenderer.h"

// The row of the deal list: the deal's `Name` as its label (plain text), its `Descr` as the
// message (HTML, style class "dealsListMessage") and a right-pointing arrow at the right
// edge; no icon. Its `data` is the `Special` element. Layout: DealItemRenderer.qml.
class DealItemRenderer : public HTMLIconItemRenderer {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString MESSAGE_STYLE = QStringLiteral("dealsListMessage");

    explicit DealItemRenderer(QQuickItem* parent = nullptr);

    static QString labelDeal(const QVariant& item);
    static QString messageDeal(const QVariant& item);
    // The arrow picture for the running density (drawn for 160 and 320 dpi).
    static QString arrowSource();
};
