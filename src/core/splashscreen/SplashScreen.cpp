/*
 * Paints a start-up picture over a plain background until finish removes the item. prepareImage
 * can decode the picture ahead of time into one shared slot. When the item enters a window,
 * itemChange calls chooseImage, which takes the slot's image if the name matches and otherwise
 * reads the file itself. updatePaintNode then draws the part that lies inside the item, and a new
 * image, size or scale mode asks for another paint.
 */
#include "core/splashscreen/SplashScreen.h"

#include "core/util/ImageNode.h"
#include "platform/foundation/Device.h"
#include "platform/stage/StageOrientation.h"

#include <QFuture>
#include <QImageReader>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QColor kBackground(0x06, 0x2a, 0x52);

// The splash pictures are PNG files: read as such, without asking every image plug-in
// whether it knows the file (which loads them all before the first frame).
QImage readPng(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The image being decoded by prepareImage(), taken by the first splash that chooses it.
struct Prepared {
    QString name;
    QFuture<QImage> image;
};

// The slot has no lock, so only the GUI thread may touch it. The worker delivers through the
// future and never reaches the slot itself.
Prepared& prepared()
{
    static Prepared p;
    return p;
}

QImage readImage(const QString& name)
{
    if (name.isEmpty())
        return {};
    Prepared& p = prepared();
    if (p.name == name && p.image.isValid()) {
        // Waits if the worker is still decoding, rather than decoding the same file twice.
        // Emptying the slot afterwards lets go of its share of the pixels.
        const QImage image = p.image.result();
        p = Prepared{};
        return image;
    }
    // QImageReader opens resource paths, not URLs, so the leading "qrc" is cut off.
    return readPng(SplashScreen::imageSource(name).mid(3)); // ":/skins/..."
}
} // namespace

SplashScreen::SplashScreen(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Stacks the splash above its siblings; z does not order it against items elsewhere in the
    // tree.
    setZ(1e7);
    setAcceptedMouseButtons(Qt::AllButtons);
}

// The stage sizes must match exactly. In class 320 an "iPhone" text with a height of 1136 gives
// SplashImageIphone5, while 1135 gives SplashImage320. In class 160 a "Windows" text gives the
// iPad picture only at a width of 768.
QString SplashScreen::imageFor(int dpiClass, const QString& osText, const QSize& stage)
{
    const QString os = osText.toLower();
    switch (dpiClass) {
    case 160:
        if (os.contains(QLatin1String("ipad")) || (os.contains(QLatin1String("windows")) && stage.width() == 768))
            return SplashImageIpad160;
        return SplashImage160;
    case 240:
        return SplashImage240;
    case 320:
        if (stage.height() == 1136 && (os.contains(QLatin1String("iphone")) || os.contains(QLatin1String("windows"))))
            return SplashImageIphone5;
        return SplashImage320;
    default:
        return {};
    }
}

QString SplashScreen::imageSource(const QString& name)
{
    int density = 160;
    if (name == SplashImage240)
        density = 240;
    else if (name == SplashImage320 || name == SplashImageIphone5)
        density = 320;
    return QStringLiteral("qrc:/skins/splash/dpi%1/%2.png").arg(density).arg(name);
}

// For an image of 100x200 in an area of 200x300, zoom takes the larger factor, 2, giving 200x400
// at y = -50. Letterbox takes 1.5, giving 150x300 at x = 25. A mode that matches none of the three
// tests keeps the image's own size, as NONE does.
QRectF SplashScreen::imageRect(const QString& scaleMode, const QSizeF& image, const QSizeF& area)
{
    if (image.isEmpty() || area.isEmpty())
        return {};
    QSizeF size = image;
    if (scaleMode == STRETCH)
        size = area;
    else if (scaleMode == ZOOM)
        size = image.scaled(area, Qt::KeepAspectRatioByExpanding);
    else if (scaleMode == LETTERBOX)
        size = image.scaled(area, Qt::KeepAspectRatio);
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

void SplashScreen::prepareImage(int dpiClass, const QString& osText, const QSize& stage)
{
    const QString name = imageFor(dpiClass, osText, stage);
    if (name.isEmpty())
        return;
    const QString path = imageSource(name).mid(3);
    // The worker gets its own copy of the path and shares nothing else. A new call replaces an
    // image that no splash has taken.
    prepared() = Prepared{name, QtConcurrent::run([path] { return readPng(path); })};
}

void SplashScreen::setSplashScreenScaleMode(const QString& mode)
{
    if (m_scaleMode == mode)
        return;
    m_scaleMode = mode;
    update();
    emit splashScreenScaleModeChanged();
}

void SplashScreen::chooseImage()
{
    QQuickWindow* w = window();
    const QSize stage = w ? w->size() : QSize(Device::appWidth(), Device::appHeight());
    m_imageName = imageFor(Device::dpiClass(), Device::osText(), stage);
    m_image = readImage(m_imageName);
    update();
    emit imageChanged();
}

void SplashScreen::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The window is null when the item leaves its scene; the chosen image is then left alone.
    if (value.window) {
        if (StageOrientation* stage = StageOrientation::of(value.window); stage && stage->autoOrients())
            stage->addChangingHandler(this, StageOrientation::PORTRAIT_LOCK_PRIORITY, &StageOrientation::keepPortrait);
        chooseImage();
    }
}

void SplashScreen::finish()
{
    // Has to come before setParentItem(nullptr), which takes the item out of its window: window()
    // would then be null and the handler would stay registered.
    if (QQuickWindow* w = window())
        if (StageOrientation* stage = StageOrientation::of(w))
            stage->removeChangingHandler(this);
    setVisible(false);
    setParentItem(nullptr);
    // Deletion waits for the event loop, so a caller still running inside this item can return
    // first.
    deleteLater();
}

void SplashScreen::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

// The scene graph calls this while the GUI thread is blocked, so the members can be read without a
// lock.
QSGNode* SplashScreen::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // Rebuilt at each change (the image chosen, a resize): they are few.
    delete old;
    QQuickWindow* w = window();
    const QRectF bounds(0, 0, width(), height());
    if (!w || bounds.isEmpty())
        return nullptr;
    QSGRectangleNode* background = w->createRectangleNode();
    background->setRect(bounds);
    background->setColor(kBackground);
    const QRectF target = imageRect(m_scaleMode, m_image.size(), bounds.size());
    const QRectF shown = target.intersected(bounds);
    // This test also guards the divisions below: an empty image gives an empty target, whose width
    // and height are zero.
    if (m_image.isNull() || shown.isEmpty())
        return background;
    // The part of the image inside the splash (a zoomed image overflows it).
    const qreal sx = m_image.width() / target.width();
    const qreal sy = m_image.height() / target.height();
    // Maps the visible area back to image pixels. With 100x200 zoomed to 200x400 at y = -50 in a
    // 200x300 splash, both factors are 0.5 and the source is 100x150 starting at y = 25.
    const QRectF source((shown.x() - target.x()) * sx, (shown.y() - target.y()) * sy, shown.width() * sx,
                        shown.height() * sy);
    background->appendChildNode(ImageNode::create(w, m_image, shown, source, QSGTexture::Linear));
    return background;
}
