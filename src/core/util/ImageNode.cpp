/*
 * Uploads a QImage as a texture and wraps it in a scene-graph node that owns that texture.
 */
#include "core/util/ImageNode.h"

#include <QQuickWindow>

QSGImageNode* ImageNode::create(QQuickWindow* window, const QImage& image, const QRectF& target, const QRectF& source,
                                QSGTexture::Filtering filtering)
{
    QSGImageNode* node = window->createImageNode();
    node->setTexture(window->createTextureFromImage(image));
    node->setOwnsTexture(true);
    node->setFiltering(filtering);
    node->setRect(target);
    // Source coordinates are image pixels, so an empty rectangle becomes (0, 0) with the full
    // image size.
    node->setSourceRect(source.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(image.size())) : source);
    return node;
}
