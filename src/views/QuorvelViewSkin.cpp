#include "views/QuorvelViewSkin.h"

#include "platform/foundation/DPIUtil.h"
#include "views/QuorvelView.h"

#include <QPainter>
#include <optional>

namespace {

struct SideBars {
    QString leftSource, rightSource;
    QImage left, right;
};

std::optional<SideBars>& sideBars()
{
    static std::optional<SideBars> bars;
    if (!bars) {
        SideBars b;
        b.leftSource = DPIUtil::imageSource(QStringLiteral("view"), QStringLiteral("side_bar_left"));
        b.rightSource = DPIUtil::imageSource(QStringLiteral("view"), QStringLiteral("side_bar_right"));
        b.left = QImage(b.leftSource.mid(3)); // "qrc:/x" -> ":/x"
        b.right = QImage(b.rightSource.mid(3));
        bars = std::move(b);
    }
    return bars;
}

} // namespace

QuorvelViewSkin::QuorvelViewSkin(QuorvelView* view) : QQuickPaintedItem(view), m_view(view)
{
    setAntialiasing(false);
    setOpaquePainting(false);
}

qreal QuorvelViewSkin::sideWidth() { return DPIUtil::getDPIValue({7, 10, 14}); }

const QImage& QuorvelViewSkin::sideBarLeft() { return sideBars()->left; }
const QImage& QuorvelViewSkin::sideBarRight() { return sideBars()->right; }
QString QuorvelViewSkin::sideBarLeftSource() { return sideBars()->leftSource; }
QString QuorvelViewSkin::sideBarRightSource() { return sideBars()->rightSource; }
void QuorvelViewSkin::resetImagesForTests() { sideBars().reset(); }

void QuorvelViewSkin::paint(QPainter* painter)
{
    const qreal w = width();
    const qreal h = height();
    const qreal s = std::min(sideWidth(), w / 2);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    // Left strip: the image repeated from the strip's top-left corner.
    if (!sideBarLeft().isNull())
        painter->fillRect(QRectF(0, 0, s, h), QBrush(sideBarLeft()));
    // Right strip: the image repeated with its origin moved to x = w - s.
    if (!sideBarRight().isNull()) {
        painter->setBrushOrigin(QPointF(w - s, 0));
        painter->fillRect(QRectF(w - s, 0, s, h), QBrush(sideBarRight()));
        painter->setBrushOrigin(QPointF(0, 0));
    }
    // The middle: the screen's background colour at its background alpha.
    QColor middle = m_view->backgroundColor();
    middle.setAlphaF(middle.alphaF() * m_view->backgroundAlpha());
    painter->fillRect(QRectF(s, 0, w - 2 * s, h), middle);
}
