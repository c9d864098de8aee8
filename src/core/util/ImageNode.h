#pragma once

#include <QImage>
#include <QRectF>
#include <QSGImageNode>

class QQuickWindow;

namespace ImageNode {

// A scene-graph node that draws `image` over `target` in `window`, owning the texture made
// of it; `source` is the part of the image shown (the whole image when empty).
QSGImageNode* create(QQuickWindow* window, const QImage& image, const QRectF& target, const QRectF& source = {},
                     QSGTexture::Filtering filtering = QSGTexture::Nearest);

} // namespace ImageNode
