#include "renderer/DealItemRenderer.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/style/StyleSheet.h"
#include "platform/xml/XmlElement.h"

namespace {

QString attributeOf(const QVariant& item, const QString& name)
{
    return item.canConvert<XmlElement>() ? item.value<XmlElement>().attribute(name) : QString();
}

} // namespace

DealItemRenderer::DealItemRenderer(QQuickItem* parent) : HTMLIconItemRenderer(parent)
{
    // A class that is declared already is kept, so later rows skip this step.
    if (!StyleSheet::hasClass(MESSAGE_STYLE))
        StyleSheet::declare(MESSAGE_STYLE, {{QStringLiteral("fontSize"), QVariantList{13, 19, 26}},
                                            {QStringLiteral("fontWeight"), QStringLiteral("normal")},
                                            {QStringLiteral("color"), QStringLiteral("#4A4A4A")}});
    setLabelFunction(TextFunction(&DealItemRenderer::labelDeal));
    // Having a function as its source, and not a field, is what makes the base row show this text
    // as HTML.
    setMessageFunction(TextFunction(&DealItemRenderer::messageDeal));
    setDecorator(arrowSource());
    setStyle(QStringLiteral("messageStyleName"), MESSAGE_STYLE);
    setStyle(QStringLiteral("fontSize"), QVariantList{15, 22, 30});
    setStyle(QStringLiteral("color"), QStringLiteral("#B00D28"));
    setStyle(QStringLiteral("paddingTop"), QVariantList{10, 15, 20});
    setStyle(QStringLiteral("paddingBottom"), QVariantList{10, 15, 20});
}

QString DealItemRenderer::labelDeal(const QVariant& item) { return attributeOf(item, QStringLiteral("Name")); }

QString DealItemRenderer::messageDeal(const QVariant& item) { return attributeOf(item, QStringLiteral("Descr")); }

QString DealItemRenderer::arrowSource() { return DPIUtil::imageSource(QStringLiteral("deals"), QStringLiteral("dealArrow"), {160, 320}); }
