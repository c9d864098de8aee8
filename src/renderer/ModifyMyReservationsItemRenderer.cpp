#include "renderer/ModifyMyReservationsItemRenderer.h"

#include "platform/style/StyleSheet.h"
#include "renderer/LocationItemRenderer.h"

ModifyMyReservationsItemRenderer::ModifyMyReservationsItemRenderer(QQuickItem* parent) : DeleteableItemRenderer(parent)
{
    // The deal rows' message class; declared here when no screen has declared it yet.
    if (!StyleSheet::hasClass(MESSAGE_STYLE_NAME))
        StyleSheet::declare(MESSAGE_STYLE_NAME, {{QStringLiteral("fontSize"), QVariantList{13, 20, 26}},
                                                 {QStringLiteral("fontWeight"), QStringLiteral("normal")},
                                                 {QStringLiteral("color"), QStringLiteral("#4A4A4A")}});
    setLabelField(QStringLiteral("title"));
    setMessageField(QStringLiteral("message"));
    // The same right arrow as the location rows, drawn for 160 and 320 dpi.
    setDecorator(LocationItemRenderer::arrowSource());
    setStyle(QStringLiteral("messageStyleName"), MESSAGE_STYLE_NAME);
    setStyle(QStringLiteral("fontSize"), QVariantList{15, 22, 30});
    setStyle(QStringLiteral("color"), QStringLiteral("#0B3D78"));
}

QString ModifyMyReservationsItemRenderer::keptLabelEnd(const QString& label) const
{
    if (!label.endsWith(u')'))
        return {};
    const qsizetype open = label.lastIndexOf(QStringLiteral(" ("));
    return open < 0 ? QString() : label.mid(open);
}
