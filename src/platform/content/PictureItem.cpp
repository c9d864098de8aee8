/*
 * Decides which picture a Qt Quick item shows and turns it into a scene graph image node. Changes
 * from a source, a finished fetch or setImage() go through applyImage(), which stores the picture,
 * marks the texture stale and asks for a repaint. The scene graph then calls updatePaintNode(),
 * which rebuilds the texture only if m_textureDirty is set and takes the rectangles from place().
 * Anything that alters the pixels to upload must therefore set that flag before update(), while a
 * change of position alone needs only update().
 */
#include "platform/content/PictureItem.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode() and nothing is drawn.
    setFlag(ItemHasContents, true);
}

PictureItem::~PictureItem() = default;

void PictureItem::setSource(const QVariant& source)
{
    // An invalid source passes this test even when m_source is already invalid, so it still clears
    // a picture that came from setImage().
    if (m_source == source && m_source.isValid())
        return;
    m_source = source;
    // Deleting the handle cancels the earlier fetch, so its late result cannot replace the new
    // source's picture.
    m_load.reset();
    const PictureSource picture = PictureSource::from(source);
    if (!picture.isExternal()) {
        // A source of kind None carries a null image, so this also empties the item.
        applyImage(picture.image);
    } else if (m_loader) {
        if (const auto image = m_loader->cached(picture)) {
            applyImage(*image);
        } else {
            m_load.reset(m_loader->load(picture));
            // Connecting after load() is early enough because finished() comes from the event
            // loop. Until then the previous picture stays on show.
            connect(m_load.get(), &ContentLoad::finished, this, [this] {
                // Emptying m_load first lets a handler of pictureChanged() or loadFailed() set a
                // new source without destroying the handle still being read here.
                const std::unique_ptr<ContentLoad> done = std::move(m_load);
                if (done->succeeded()) {
                    applyImage(done->image());
                } else {
                    applyImage({});
                    emit loadFailed(done->errorText());
                }
            });
        }
    } else {
        applyImage({});
    }
    emit sourceChanged();
}

void PictureItem::setFillMode(const QString& mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    // "repeat" uploads a tiled picture and the other modes the plain one, so the texture depends
    // on the mode.
    m_textureDirty = true;
    update();
    emit fillModeChanged();
}

void PictureItem::setScaleMode(const QString& mode)
{
    if (m_scaleMode == mode)
        return;
    m_scaleMode = mode;
    update();
    emit scaleModeChanged();
}

void PictureItem::setContentLoader(ContentCache* loader)
{
    if (m_loader == loader)
        return;
    m_loader = loader;
    emit contentLoaderChanged();
}

void PictureItem::setImage(const QImage& image)
{
    m_load.reset();
    applyImage(image);
}

void PictureItem::applyImage(const QImage& image)
{
    if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull())
        return;
    m_image = image;
    m_textureDirty = true;
    setImplicitSize(image.width(), image.height());
    update();
    emit pictureChanged();
}

void PictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        // Only the tiled texture has the size of the box; the other modes just need new
        // rectangles.
        if (m_fillMode == QLatin1String("repeat"))
            m_textureDirty = true;
        update();
    }
}

// For a 400x200 picture in a 100x100 box, "letterbox" gives a 100x50 target at y 25, "zoom" fills
// the box from the 200x200 source area at x 100, and "clip" shows the top left 100x100. An empty
// picture or box gives empty rectangles.
PictureItem::Placement PictureItem::place(const QSizeF& picture, const QSizeF& box, const QString& fillMode,
                                          const QString& scaleMode)
{
    Placement p;
    if (picture.isEmpty() || box.isEmpty())
        return p;
    if (fillMode == QLatin1String("clip")) {
        const QSizeF shown = picture.boundedTo(box);
        p.target = QRectF(QPointF(0, 0), shown);
        p.sourceRect = QRectF(QPointF(0, 0), shown);
        return p;
    }
    if (fillMode == QLatin1String("repeat")) {
        // The tiles are drawn into a picture of the box's size.
        p.target = QRectF(QPointF(0, 0), box);
        p.sourceRect = QRectF(QPointF(0, 0), box);
        return p;
    }
    p.sourceRect = QRectF(QPointF(0, 0), picture);
    if (scaleMode == QLatin1String("letterbox")) {
        const QSizeF fitted = picture.scaled(box, Qt::KeepAspectRatio);
        p.target = QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted);
    } else if (scaleMode == QLatin1String("zoom")) {
        const QSizeF covering = box.scaled(picture, Qt::KeepAspectRatio);
        p.sourceRect = QRectF(QPointF((picture.width() - covering.width()) / 2, (picture.height() - covering.height()) / 2),
                              covering);
        p.target = QRectF(QPointF(0, 0), box);
    } else {
        p.target = QRectF(QPointF(0, 0), box);
    }
    return p;
}

QSGNode* PictureItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    const QSizeF box = size();
    if (m_image.isNull() || box.isEmpty() || !window()) {
        delete node;
        return nullptr;
    }
    const bool repeat = m_fillMode == QLatin1String("repeat");
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // A new node has no texture yet, even if the picture has not changed since the last one
        // was built.
        m_textureDirty = true;
    }
    if (m_textureDirty) {
        QImage picture = m_image;
        if (repeat) {
            // A box of 0.4x0.4 rounds to 0x0, which would make a null image that cannot be painted
            // on; one pixel is the least.
            QImage tiled(box.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            tiled.fill(Qt::transparent);
            QPainter painter(&tiled);
            // Images only: this may run on the render thread, where pixmaps are not allowed.
            for (int y = 0; y < tiled.height(); y += m_image.height())
                for (int x = 0; x < tiled.width(); x += m_image.width())
                    painter.drawImage(x, y, m_image);
            painter.end();
            picture = tiled;
        }
        node->setTexture(window()->createTextureFromImage(picture));
        m_textureDirty = false;
    }
    const Placement p = place(repeat ? box : QSizeF(m_image.size()), box, m_fillMode, m_scaleMode);
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    node->setRect(p.target);
    node->setSourceRect(p.sourceRect);
    return node;
}
