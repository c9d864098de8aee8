/*
 * Fills the base row's icon and message from one vehicle element and makes room under the message
 * for a go button. The constructor registers two functions that turn the row's item into a picture
 * address and an HTML message. A new button, a change of its implicit size or of the single-item
 * switch goes through relayout, which has the base measure again. adjustMeasurement adds the
 * band's height and afterLayout places the button; both ask shownGoButton, so they agree on
 * whether there is one.
 */
#include "renderer/VehicleItemRenderer2.h"

#include "config/AppConfig.h"
#include "platform/foundation/DPIUtil.h"

#include <QFontMetricsF>
#include <algorithm>

using xml::XmlElement;

namespace {

// The title, the message and the icon sit this much higher than the row would put them.
constexpr qreal kLift = VehicleItemRenderer2::kExtraSpace / 4;
// The go button's band begins this far below the message.
constexpr qreal kBandGap = 5;

} // namespace

VehicleItemRenderer2::VehicleItemRenderer2(QQuickItem* parent) : HTMLIconItemRenderer(parent)
{
    // The message's first line names the type, so the title stays empty.
    setIconFunction([](const QVariant& item) -> QVariant {
        const QString address = pictureOf(vehicleOf(item));
        return address.isEmpty() ? QVariant() : QVariant(address);
    });
    setMessageFunction([](const QVariant& item) {
        // Shown line by line; the type's line in bold stands in for the title.
        const QString text = messageOf(vehicleOf(item));
        if (text.isEmpty())
            return QString();
        // A non-empty text has a break after the type, even when the type is blank. Each piece is
        // escaped before the tags are added; escaping afterwards would turn the tags into visible
        // text.
        const qsizetype firstBreak = text.indexOf(u'\n');
        return QStringLiteral("<b>") + text.left(firstBreak).toHtmlEscaped() + QStringLiteral("</b><br>")
            + text.mid(firstBreak + 1).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    });
    setIconFillMode(QStringLiteral("scale"));
    setIconScaleMode(QStringLiteral("letterbox"));
    setIconWidth(iconBox());
    setIconHeight(iconBox());
    setStyle(QStringLiteral("verticalAlign"), QStringLiteral("top"));
    // Room above for the lift of the text block and the icon.
    setStyle(QStringLiteral("paddingTop"), QVariantList{8 + kLift, 12 + kLift, 16 + kLift});
}

XmlElement VehicleItemRenderer2::vehicleOf(const QVariant& item)
{
    // A variant of any other type becomes a null element, which gives an empty message.
    return item.metaType() == QMetaType::fromType<XmlElement>() ? item.value<XmlElement>() : XmlElement();
}

QString VehicleItemRenderer2::messageOf(const XmlElement& vehicle)
{
    if (vehicle.isNull())
        return {};
    const XmlElement rate = vehicle.child(QStringLiteral("Rate"));
    const auto a = [](const XmlElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); };
    // Passenger count 5 and bag count 3 give the third line "5 person, 3 bags". The type must stay
    // first, since the constructor sets everything up to the first break in bold.
    return a(vehicle, "Type") + u'\n' + a(vehicle, "Make") + u' ' + a(vehicle, "Model") + QStringLiteral(" (or similar)\n")
        + a(vehicle, "PsgCount") + QStringLiteral(" person, ") + a(vehicle, "LuggCount") + QStringLiteral(" bags\n")
        + a(rate, "Descr") + QStringLiteral("\n*") + a(rate, "Amount") + u' ' + a(rate, "Currency")
        + QStringLiteral(" total base rate");
}

QString VehicleItemRenderer2::pictureOf(const XmlElement& vehicle)
{
    const QString image = vehicle.attribute(QStringLiteral("Image"));
    return image.isEmpty() ? QString() : AppConfig::ROOT_IMAGE_URL() + image;
}

qreal VehicleItemRenderer2::iconBox() { return DPIUtil::getDPIValue({55, 80, 110, 110}); }

void VehicleItemRenderer2::setSingleItem(bool single)
{
    if (single == m_singleItem)
        return;
    m_singleItem = single;
    if (m_goButton)
        m_goButton->setVisible(!m_singleItem);
    emit singleItemChanged();
    relayout();
}

void VehicleItemRenderer2::setLineVisible(bool visible)
{
    if (visible == m_lineVisible)
        return;
    m_lineVisible = visible;
    if (visible)
        clearStyle(QStringLiteral("separatorWeight"));
    else
        setStyle(QStringLiteral("separatorWeight"), 0);
    update();
    emit lineVisibleChanged();
}

void VehicleItemRenderer2::setGoButton(QQuickItem* button)
{
    if (button == m_goButton)
        return;
    // Cuts every connection from the old button to this row, so its later size changes cause no
    // relayout here.
    if (m_goButton)
        disconnect(m_goButton, nullptr, this, nullptr);
    m_goButton = button;
    if (m_goButton) {
        // The single-item switch may have been set before the button arrived, so it is applied
        // here too.
        m_goButton->setVisible(!m_singleItem);
        // The button's size is known once its picture is; the row's height depends on it.
        connect(m_goButton, &QQuickItem::implicitHeightChanged, this, &VehicleItemRenderer2::relayout);
        connect(m_goButton, &QQuickItem::implicitWidthChanged, this, &VehicleItemRenderer2::relayout);
    }
    emit goButtonChanged();
    relayout();
}

void VehicleItemRenderer2::relayout()
{
    remeasure();
}

void VehicleItemRenderer2::adjustMeasurement(HTMLIconItemLayout::Measurement& measurement)
{
    const QQuickItem* button = shownGoButton();
    const qreal buttonHeight = button ? button->implicitHeight() : 0;
    const qreal lineHeight = QFontMetricsF(textFont(true)).height();
    // A button 40 high with a text line of 20 adds 40 + 25 = 65; a single item counts the button
    // as 0 and adds 20 + 25 = 45.
    const qreal extra = std::max(buttonHeight, lineHeight) + kExtraSpace / 2;
    measurement.height += extra;
    measurement.minHeight += extra;
}

void VehicleItemRenderer2::afterLayout()
{
    // The shift starts from the part's current y, so two runs without a fresh placement between
    // them would lift it by 25.
    for (QQuickItem* part : {labelDisplay(), messageDisplay(), static_cast<QQuickItem*>(iconDisplay())})
        if (part)
            part->setY(part->y() - kLift);
    QQuickItem* button = shownGoButton();
    if (!button)
        return;
    const QQuickItem* message = messageDisplay();
    // Read after the lift, so the band follows the message's final place. A button 40 high then
    // sits (50 - 40) / 2 = 5 below bandTop.
    const qreal bandTop = message ? message->y() + message->height() + kBandGap : numberStyle(QStringLiteral("paddingTop"));
    button->setSize(QSizeF(button->implicitWidth(), button->implicitHeight()));
    button->setPosition(QPointF(width() - button->width() - numberStyle(QStringLiteral("paddingRight")),
                                bandTop + (kExtraSpace - button->height()) / 2));
}
