#include "renderer/LocationItemRenderer.h"

#include "platform/foundation/DPIUtil.h"

LocationItemRenderer::LocationItemRenderer(QQuickItem* parent) : HTMLIconItemRenderer(parent)
{
    setLabelField(QStringLiteral("label"));
    setDecorator(arrowSource());
    // Long location names: a regular face a little smaller than the row's default keeps most
    // of them whole at every density, and a name still too long shrinks to fit.
    setStyle(QStringLiteral("fontSize"), QVariantList{15, 22, 30});
    setStyle(QStringLiteral("minimumFontSize"), QVariantList{11, 16, 22});
    setStyle(QStringLiteral("fontWeight"), QStringLiteral("normal"));
    setStyle(QStringLiteral("color"), QStringLiteral("#1A1A1A"));
    setStyle(QStringLiteral("paddingTop"), QVariantList{11, 16, 22});
    setStyle(QStringLiteral("paddingBottom"), QVariantList{11, 16, 22});
}

QString LocationItemRenderer::arrowSource() { return DPIUtil::imageSource(QStringLiteral("locations"), QStringLiteral("locationArrow"), {160, 320}); }
