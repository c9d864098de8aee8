/*
 * Measures and lays out the bar for its host, and provides the title text that shortens itself to
 * fit. Changes to the host's content, styles or title, or to a part's implicit size, lead to
 * invalidate(), which updates the host's implicit size at once and leaves the placing to the next
 * polish. There the navigation and action areas are placed first and the title gets what is left.
 * Host and parts may be set in any order, since their setters start this work again and missing
 * parts are skipped.
 */
#include "components/ActionBarSkin.h"

#include "core/util/SkinDensity.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

TitleDisplayComponent::TitleDisplayComponent(QQuickItem* parent) : QQuickItem(parent) { measure(); }

void TitleDisplayComponent::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    // A new implicit size changes the width only while no explicit one is set, and then
    // geometryChange() shortens the text. The call after it covers a width that stays the same.
    measure();
    shorten();
    emit textChanged();
}

void TitleDisplayComponent::setFont(const QFont& font)
{
    if (m_font == font)
        return;
    m_font = font;
    measure();
    shorten();
    emit fontChanged();
}

qreal TitleDisplayComponent::realTextHeight() const { return std::ceil(QFontMetricsF(m_font).height()) + 1; }

void TitleDisplayComponent::measure()
{
    // Always the full title, whatever is shown now.
    const QFontMetricsF metrics(m_font);
    // Rounded up so that an item given its implicit width fits the whole text: an advance of 120.4
    // asks for 121. Measuring the shortened text instead would keep the title short after room
    // returns.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height()));
}

void TitleDisplayComponent::shorten()
{
    const QFontMetricsF metrics(m_font);
    const QString shown = metrics.horizontalAdvance(m_text) <= width() ? m_text : metrics.elidedText(m_text, Qt::ElideRight, width());
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownTextChanged();
}

void TitleDisplayComponent::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The height plays no part in how much text fits.
    if (newGeometry.width() != oldGeometry.width())
        shorten();
}

qreal ActionBarSkin::contentHeight() { return SkinDensity::pick(SkinDensity::barDensity(), 48, 72, 97); }

ActionBarSkin::ActionBarSkin(QQuickItem* parent) : QQuickItem(parent)
{
    const int d = SkinDensity::barDensity();
    m_contentHeight = contentHeight();
    m_titlePadding = SkinDensity::pick(d, 13, 20, 26);
    m_leftWidth = m_rightWidth = SkinDensity::pick(d, 7, 10, 14);
}

static const QString kArea = QStringLiteral("actionbar");

QUrl ActionBarSkin::leftImage() const { return SkinDensity::image(kArea, QStringLiteral("ActionBarLeftBg"), SkinDensity::barDensity()); }
QUrl ActionBarSkin::middleImage() const { return SkinDensity::image(kArea, QStringLiteral("ActionBarMiddleBg"), SkinDensity::barDensity()); }
QUrl ActionBarSkin::rightImage() const { return SkinDensity::image(kArea, QStringLiteral("ActionBarRightBg"), SkinDensity::barDensity()); }

void ActionBarSkin::setHost(ActionBar* host)
{
    if (m_host == host)
        return;
    // Without this a former host would go on driving the skin.
    for (const auto& c : m_hostConnections)
        disconnect(c);
    m_hostConnections.clear();
    m_host = host;
    if (host) {
        m_hostConnections << connect(host, &ActionBar::skinStateChanged, this, [this] { setSkinState(m_host->skinState()); });
        m_hostConnections << connect(host, &ActionBar::contentChanged, this, &ActionBarSkin::adopt);
        m_hostConnections << connect(host, &ActionBar::stylesChanged, this, &ActionBarSkin::invalidate);
        m_hostConnections << connect(host, &ActionBar::titleChanged, this, &ActionBarSkin::invalidate);
        // The signal reports only later changes, so the state the host already has is read here.
        setSkinState(host->skinState());
    }
    adopt();
    emit hostChanged();
}

void ActionBarSkin::setNavigationGroup(QQuickItem* group)
{
    m_navigationGroup = group;
    watchGroup(group);
    adopt();
    emit partsChanged();
}

void ActionBarSkin::setTitleGroup(QQuickItem* group)
{
    m_titleGroup = group;
    watchGroup(group);
    adopt();
    emit partsChanged();
}

void ActionBarSkin::setActionGroup(QQuickItem* group)
{
    m_actionGroup = group;
    watchGroup(group);
    adopt();
    emit partsChanged();
}

void ActionBarSkin::setTitleDisplay(TitleDisplayComponent* display)
{
    m_titleDisplay = display;
    watchGroup(display);
    invalidate();
    emit partsChanged();
}

void ActionBarSkin::watchGroup(QQuickItem* group)
{
    if (!group)
        return;
    // Unique, so setting the same part twice does not make each size change count twice.
    connect(group, &QQuickItem::implicitWidthChanged, this, &ActionBarSkin::invalidate, Qt::UniqueConnection);
    connect(group, &QQuickItem::implicitHeightChanged, this, &ActionBarSkin::invalidate, Qt::UniqueConnection);
}

void ActionBarSkin::adoptInto(const QList<QQuickItem*>& items, QQuickItem* group)
{
    // Without a group the items stay where they are; setting the group later runs adopt() again.
    if (!group)
        return;
    for (QQuickItem* item : items)
        if (item && item->parentItem() != group)
            item->setParentItem(group);
}

void ActionBarSkin::adopt()
{
    if (m_host) {
        adoptInto(m_host->navigationItems(), m_navigationGroup);
        adoptInto(m_host->titleItems(), m_titleGroup);
        adoptInto(m_host->actionItems(), m_actionGroup);
    }
    invalidate();
}

// The match is case-sensitive and by part of the name: "titleContentWithActionAndNavigation" sets
// all three flags, plain "title" clears them.
void ActionBarSkin::setSkinState(const QString& state)
{
    m_titleContentShown = state.contains(QLatin1String("titleContent"));
    m_navigationShown = state.contains(QLatin1String("Navigation"));
    m_actionShown = state.contains(QLatin1String("Action"));
    emit flagsChanged();
    invalidate();
}

// The host's implicit size must be current for whatever lays out the bar, so it is set right away.
// Placing waits for polish(), which merges several calls before a frame into one layout.
void ActionBarSkin::invalidate()
{
    if (m_host) {
        const QSizeF size = measuredSize();
        m_host->setImplicitWidth(size.width());
        m_host->setImplicitHeight(size.height());
    }
    polish();
}

QSizeF ActionBarSkin::preferred(const QQuickItem* item)
{
    return item ? QSizeF(item->implicitWidth(), item->implicitHeight()) : QSizeF(0, 0);
}

QSizeF ActionBarSkin::measuredSize() const
{
    if (!m_host)
        return {};
    const qreal tl = m_host->titleLayoutPaddingLeft();
    const qreal tr = m_host->titleLayoutPaddingRight();
    QSizeF title;
    if (m_titleContentShown) {
        title = preferred(m_titleGroup);
    } else {
        const QSizeF display = preferred(m_titleDisplay);
        // Only the text title counts the title paddings. With side paddings of 12, navigation 60
        // wide, title paddings of 20 and a text of 200, the bar asks for 12 + 60 + 240 + 0 + 12 =
        // 324.
        title = QSizeF(tl + tr + display.width(), display.height());
    }
    const QSizeF navigation = preferred(m_navigationGroup);
    const QSizeF action = preferred(m_actionGroup);
    const qreal w = m_host->paddingLeft() + navigation.width() + title.width() + action.width() + m_host->paddingRight();
    // The density's content height is a minimum: a taller part makes the bar grow.
    const qreal h = m_host->paddingTop() + std::max({m_contentHeight, navigation.height(), action.height(), title.height()})
        + m_host->paddingBottom();
    return QSizeF(w, h);
}

void ActionBarSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes neither the background nor the layout.
    if (newGeometry.size() != oldGeometry.size()) {
        emit backgroundChanged();
        polish();
    }
}

void ActionBarSkin::updatePolish() { layoutParts(); }

// The groups are rows, their items centred vertically.
static void centreItems(QQuickItem* group)
{
    // An item of 40 in a group of 72 lies at 16. One taller than the group gets a negative
    // position and sticks out equally at both ends.
    for (QQuickItem* item : group->childItems())
        item->setY((group->height() - item->height()) / 2);
}

void ActionBarSkin::layoutParts()
{
    if (!m_host)
        return;
    const qreal W = width();
    const qreal H = height();
    const qreal pl = m_host->paddingLeft(), pr = m_host->paddingRight();
    const qreal pt = m_host->paddingTop(), pb = m_host->paddingBottom();
    const qreal tl = m_host->titleLayoutPaddingLeft(), tr = m_host->titleLayoutPaddingRight();

    const qreal G = std::max(0.0, H - pt - pb);
    // Areas that are not shown take no width; without an action area the title's right limit is
    // the bar's own edge.
    qreal n = 0, a = 0, ax = W;
    if (m_navigationShown && m_navigationGroup) {
        n = m_navigationGroup->implicitWidth();
        m_navigationGroup->setPosition(QPointF(pl, pt));
        m_navigationGroup->setSize(QSizeF(n, G));
        centreItems(m_navigationGroup);
    }
    if (m_actionShown && m_actionGroup) {
        a = m_actionGroup->implicitWidth();
        ax = W - a - pr;
        m_actionGroup->setPosition(QPointF(ax, pt));
        m_actionGroup->setSize(QSizeF(a, G));
        centreItems(m_actionGroup);
    }
    const qreal free = W - n - a - pl - pr;
    auto show = [](QQuickItem* item, bool shown) {
        if (item)
            item->setVisible(shown);
    };
    // The two side areas fill the bar: they keep their places and no title of either kind is
    // shown.
    if (free <= 0) {
        show(m_titleDisplay, false);
        show(m_titleGroup, false);
        return;
    }
    if (m_titleContentShown) {
        show(m_titleDisplay, false);
        show(m_titleGroup, true);
        if (m_titleGroup) {
            // This position and width put the group's middle at W / 2 even when the two side
            // paddings differ. The side areas are not subtracted, so the group spans the bar
            // beneath or above them.
            m_titleGroup->setPosition(QPointF((pl + pr) / 2, pt));
            m_titleGroup->setSize(QSizeF(W - pl - pr, G));
            centreItems(m_titleGroup);
        }
        return;
    }
    show(m_titleGroup, false);
    if (!m_titleDisplay)
        return;
    const qreal h = m_titleDisplay->implicitHeight();
    // Centred by the implicit height, one less than the height set below, so the extra pixel lies
    // at the bottom.
    const qreal y = std::round((G - h) / 2) + pt;
    qreal x = 0, w = 0;
    // When the title paddings use up the free width, the display keeps zero width.
    if (free - tl - tr > 0) {
        if (m_host->titleAlign() == u"center") {
            w = m_titleDisplay->implicitWidth();
            x = std::round((W - w) / 2);
            // L and R tell how far the title, centred on the whole bar, reaches into the left and
            // right limits; zero or less means it is clear. With W 480, n 100, a 0, paddings tl
            // and tr of 20 and a text of 350, x is 65, L is 55 and R is -45.
            const qreal L = n + tl - x;
            qreal R = x + w + tr - ax;
            if (L > 0 && R > 0) {
                // Too long on both sides: the title takes the space between the two limits.
                x = n + tl;
                w = W - n - a - tl - tr;
            } else if (L > 0 || R > 0) {
                if (L > 0) {
                    // Only one side collides, so the title moves off centre before it is
                    // shortened. In the example x becomes 120.
                    x += L;
                } else {
                    x -= R;
                    // Moving away from the action area must not push the title into the navigation
                    // area.
                    x = std::max(x, n + tl);
                }
                // The move may have caused an overlap on the right, so it is worked out again and
                // cut from the width: 120 + 350 + 20 - 480 = 10 leaves 340, and the display elides
                // its text to that.
                R = x + w + tr - ax;
                if (R > 0)
                    w -= R;
            }
        } else {
            // Any alignment other than "center" starts after the navigation area and takes the
            // whole remaining width.
            x = pl + n + tl;
            w = free - tl - tr;
        }
    }
    w = std::max(0.0, w);
    m_titleDisplay->setPosition(QPointF(x, y));
    m_titleDisplay->setSize(QSizeF(w, m_titleDisplay->realTextHeight()));
    show(m_titleDisplay, true);
}
