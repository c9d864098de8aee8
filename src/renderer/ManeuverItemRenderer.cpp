/*
 * Configures a directions row once, in the constructor: icon box, arrow, paddings and a message
 * function instead of a message field. For an item, that function passes the item's map to
 * messageOf, which composes the HTML from the number, narrative, distance and time.
 */
#include "renderer/ManeuverItemRenderer.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/style/StyleSheet.h"

namespace {

const char* const kMessageClass = "maneuverMessage";

} // namespace

ManeuverItemRenderer::ManeuverItemRenderer(QQuickItem* parent) : HTMLIconItemRenderer(parent)
{
    // The class is looked up by name first, so later rows reuse the existing declaration instead
    // of declaring it again.
    if (!StyleSheet::hasClass(QString::fromLatin1(kMessageClass)))
        StyleSheet::declare(QString::fromLatin1(kMessageClass), {{QStringLiteral("fontSize"), QVariantList{15, 22, 30}},
                                                                 {QStringLiteral("fontWeight"), QStringLiteral("normal")},
                                                                 {QStringLiteral("color"), QStringLiteral("#1A1A1A")}});
    setIconField(QStringLiteral("iconUrl"));
    setIconFillMode(QStringLiteral("scale"));
    setIconScaleMode(QStringLiteral("letterbox"));
    const double icon = DPIUtil::getDPIValue({36, 54, 72, 72});
    setIconWidth(icon);
    setIconHeight(icon);
    setMessageFunction([](const QVariant& item) { return messageOf(item.toMap()); });
    setDecorator(DPIUtil::imageSource(QStringLiteral("locations"), QStringLiteral("locationArrow"), {160, 320}));
    setStyle(QStringLiteral("messageStyleName"), QString::fromLatin1(kMessageClass));
    setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    setStyle(QStringLiteral("paddingTop"), QVariantList{10, 15, 20});
    setStyle(QStringLiteral("paddingBottom"), QVariantList{10, 15, 20});
}

QString ManeuverItemRenderer::messageOf(const QVariantMap& item)
{
    // The narrative is inserted last, so a "%1" inside it is not taken for a placeholder; escaping
    // keeps its markup characters literal.
    QString html = QStringLiteral("<b>%1.</b>&nbsp;%2").arg(item.value(QStringLiteral("number")).toInt()).arg(item.value(QStringLiteral("text")).toString().toHtmlEscaped());
    const QString distance = item.value(QStringLiteral("distance")).toString();
    const QString time = item.value(QStringLiteral("time")).toString();
    QStringList facts;
    // The space after the digits matters: "0.00 mi" is left out, while "0.05 mi" stays.
    if (!distance.isEmpty() && !distance.startsWith(QLatin1String("0.00 ")))
        facts.append(distance.toHtmlEscaped());
    if (!time.isEmpty() && time != QLatin1String("00:00:00"))
        facts.append(time.toHtmlEscaped());
    // With "0.42 mi" and "00:00:00" the second line is the distance alone, without a separator.
    if (!facts.isEmpty())
        html += QStringLiteral("<br><font color=\"#666666\">%1</font>").arg(facts.join(QStringLiteral(" &middot; ")));
    return html;
}
