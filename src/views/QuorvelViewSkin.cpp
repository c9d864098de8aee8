/*
 * Paints a screen's frame as scene-graph nodes: a tiled picture along each edge and a coloured
 * rectangle between them. The two bar images live in one holder shared by every skin, while colour
 * and alpha are read from the view at each rebuild, so a change to them shows only after update().
 */
#include "views/QuorvelViewSkin.h"

#include "core/util/ImageNode.h"
#include "platform/foundation/DPIUtil.h"
#include "views/QuorvelView.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <cmath>
#include <optional>

namespace {

struct SideBars {
    QString leftSource, rightSource;
    QImage left, right;
};

// Loads on first use and again after a reset; references from sideBarLeft() and sideBarRight()
// point into this holder and end with the reset.
std::optional<SideBars>& sideBars()
{
    static std::optional<SideBars> bars;
    if (!bars) {
        SideBars b;
        b.leftSource = DPIUtil::imageSource(QStringLiteral("view"), QStringLiteral("side_bar_left"));
        b.rightSource = DPIUtil::imageSource(QStringLiteral("view"), QStringLiteral("side_bar_right"));
        // QImage takes a resource path, not a URL.
        b.left = QImage(b.leftSource.mid(3)); // "qrc:/x" -> ":/x"
        b.right = QImage(b.rightSource.mid(3));
        bars = std::move(b);
    }
    return bars;
}

} // namespace

QuorvelViewSkin::QuorvelViewSkin(QuorvelView* view) : QQuickItem(view), m_view(view)
{
    // Without this flag the scene graph never calls updatePaintNode().
    setFlag(ItemHasContents);
}

qreal QuorvelViewSkin::sideWidth() { return DPIUtil::getDPIValue({7, 10, 14}); }

const QImage& QuorvelViewSkin::sideBarLeft() { return sideBars()->left; }
const QImage& QuorvelViewSkin::sideBarRight() { return sideBars()->right; }
QString QuorvelViewSkin::sideBarLeftSource() { return sideBars()->leftSource; }
QString QuorvelViewSkin::sideBarRightSource() { return sideBars()->rightSource; }
void QuorvelViewSkin::resetImagesForTests() { sideBars().reset(); }

QImage QuorvelViewSkin::strip(const QImage& image, qreal width, qreal height)
{
    // Rounded up, so a fractional size loses no edge: 7.5 x 100.2 needs 8 x 101 pixels. A missing
    // image or an empty size gives a null picture, for which no node is added.
    const QSize size(int(std::ceil(width)), int(std::ceil(height)));
    if (image.isNull() || size.isEmpty())
        return {};
    QImage strip(size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.fillRect(QRectF(0, 0, width, height), QBrush(image));
    return strip;
}

QSGNode* QuorvelViewSkin::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // Rebuilt at each change (a resize, a new background): they are few.
    delete old;
    QQuickWindow* w = window();
    const qreal width = this->width();
    const qreal height = this->height();
    if (!w || width <= 0 || height <= 0)
        return nullptr;
    // The same cap as in QuorvelView::layoutChrome(), so the rectangle matches the content area.
    const qreal s = std::min(sideWidth(), width / 2);
    auto* root = new QSGNode;

    // The side bars: their images repeated from each strip's top-left corner.
    const auto addStrip = [&](const QImage& image, qreal x) {
        const QImage picture = strip(image, s, height);
        if (picture.isNull())
            return;
        root->appendChildNode(ImageNode::create(w, picture, QRectF(QPointF(x, 0), QSizeF(picture.size()))));
    };
    addStrip(sideBarLeft(), 0);
    addStrip(sideBarRight(), width - s);

    // The middle: the screen's background colour at its background alpha.
    QColor middle = m_view->backgroundColor();
    // The two alphas multiply: 0.5 and 0.5 give 0.25. At zero, or where the bars meet, no
    // rectangle is made.
    middle.setAlphaF(middle.alphaF() * m_view->backgroundAlpha());
    if (middle.alpha() > 0 && width > 2 * s) {
        QSGRectangleNode* node = w->createRectangleNode();
        node->setRect(QRectF(s, 0, width - 2 * s, height));
        node->setColor(middle);
        root->appendChildNode(node);
    }
    return root;
}
