/*
 * The constructor picks the icon and font for the density. After that, setData passes each value
 * to the subclass's commitData at once, while layoutContents waits for the next polish.
 */
#include "components/IconLabelDisplay.h"

#include "platform/foundation/DPIUtil.h"

#include <QFontMetricsF>
#include <QImageReader>

IconLabelDisplay::IconLabelDisplay(const QString& iconName, QQuickItem* parent) : QQuickItem(parent)
{
    const int density = iconDensityFor(DPIUtil::dpi);
    m_icon = QUrl(QStringLiteral("qrc:/skins/controls/dpi%1/%2.png").arg(density).arg(iconName));
    // The icon is shown pixel for pixel: its size is the control's size.
    const QSize size = QImageReader(u':' + m_icon.path()).size();
    if (size.isValid())
        setImplicitSize(size.width(), size.height());
    // Gives 12 pixels at density 160, 18 at 240 and 24 at 320.
    m_font.setPixelSize(qRound(density * 12.0 / 160));
    m_font.setBold(true);
}

int IconLabelDisplay::iconDensityFor(double dpi)
{
    if (dpi == 160)
        return 160;
    if (dpi == 240)
        return 240;
    return 320;
}

void IconLabelDisplay::setData(const QVariant& data)
{
    if (m_data == data && m_data.isValid() == data.isValid())
        return;
    m_data = data;
    commitData(data);
    // Several values set before one polish share a single layout, which places the last one's
    // texts.
    m_dataDirty = true;
    polish();
    emit dataChanged();
}

qreal IconLabelDisplay::textHeight() const { return QFontMetricsF(m_font).height(); }

void IconLabelDisplay::updatePolish()
{
    if (!m_dataDirty)
        return;
    m_dataDirty = false;
    layoutContents(width(), height());
}
