/*
 * Chooses the images and sizes for the tab bar's background and for its tab buttons. The getters
 * ask SkinDensity afresh at each call, and the change signals make the bindings call them again,
 * after a resize or, for a tab, a change of selected or pressed. Only the bar's end widths are
 * stored.
 */
#include "components/TabbedViewNavigatorTabBarSkin.h"

#include "core/util/SkinDensity.h"

static const QString kArea = QStringLiteral("tabbar");

TabbedViewNavigatorTabBarSkin::TabbedViewNavigatorTabBarSkin(QQuickItem* parent) : QQuickItem(parent)
{
    const int d = SkinDensity::barDensity();
    // Both ends share one width: 7, 10 or 14 units at 160, 240 or 320 dpi.
    m_leftWidth = m_rightWidth = SkinDensity::pick(d, 7, 10, 14);
}

QUrl TabbedViewNavigatorTabBarSkin::leftImage() const { return SkinDensity::image(kArea, QStringLiteral("ActionBarLeftBg"), SkinDensity::barDensity()); }
QUrl TabbedViewNavigatorTabBarSkin::middleImage() const { return SkinDensity::image(kArea, QStringLiteral("ActionBarMiddleBg"), SkinDensity::barDensity()); }
QUrl TabbedViewNavigatorTabBarSkin::rightImage() const { return SkinDensity::image(kArea, QStringLiteral("ActionBarRightBg"), SkinDensity::barDensity()); }

void TabbedViewNavigatorTabBarSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        emit backgroundChanged();
}

void TabbedViewNavigatorTabBarTabSkin::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit lookChanged();
}

void TabbedViewNavigatorTabBarTabSkin::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit lookChanged();
}

// Selected and pressed give the same image, so pressing the selected tab changes nothing to see.
// The empty URL means no image.
QUrl TabbedViewNavigatorTabBarTabSkin::stateImage() const
{
    if (!m_selected && !m_pressed)
        return {};
    return SkinDensity::image(kArea, QStringLiteral("NavBarButtonSelected"), SkinDensity::barDensity());
}

qreal TabbedViewNavigatorTabBarTabSkin::topInset() const { return SkinDensity::pick(SkinDensity::barDensity(), 6, 12, 12); }

QRectF TabbedViewNavigatorTabBarTabSkin::stateImageRect() const
{
    const qreal inset = topInset();
    // The height stops at 0 for a tab lower than its inset: 50 with an inset of 12 gives 38, while
    // 8 gives 0 and not -4.
    return QRectF(0, inset, width(), std::max(0.0, height() - inset));
}

void TabbedViewNavigatorTabBarTabSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // stateImageRect depends on the tab's size, and lookChanged is its notify signal.
    if (newGeometry.size() != oldGeometry.size())
        emit lookChanged();
}
