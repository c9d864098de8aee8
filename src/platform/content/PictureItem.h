#pragma once

#include "platform/content/ContentCache.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A picture element: draws one picture into its box. `fillMode` "scale" fits the picture to
// the box by `scaleMode` ("stretch" fills it, "letterbox" keeps the proportions inside it,
// centred, "zoom" keeps them and covers it, cropped around the centre); "clip" draws the
// picture at its own size from the top left, cut at the box; "repeat" tiles it from the
// top left. Its implicit size is the picture's size.
//
// The picture is either given directly (setImage) or by `source`, which shows an embedded
// or cached picture at once and otherwise fetches it through `contentLoader`.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QString scaleMode READ scaleMode WRITE setScaleMode NOTIFY scaleModeChanged)
    Q_PROPERTY(ContentCache* contentLoader READ contentLoader WRITE setContentLoader NOTIFY contentLoaderChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    Q_PROPERTY(int pictureWidth READ pictureWidth NOTIFY pictureChanged)
    Q_PROPERTY(int pictureHeight READ pictureHeight NOTIFY pictureChanged)
    Q_PROPERTY(qint64 pictureKey READ pictureKey NOTIFY pictureChanged)
public:
    explicit PictureItem(QQuickItem* parent = nullptr);
    ~PictureItem() override;

    QVariant source() const { return m_source; }
    void setSource(const QVariant& source);
    QString fillMode() const { return m_fillMode; }
    void setFillMode(const QString& mode);
    QString scaleMode() const { return m_scaleMode; }
    void setScaleMode(const QString& mode);
    ContentCache* contentLoader() const { return m_loader; }
    void setContentLoader(ContentCache* loader);

    // Shows a picture directly (a null image shows nothing); a fetch by `source` still
    // under way is dropped.
    void setImage(const QImage& image);
    QImage image() const { return m_image; }
    bool hasPicture() const { return !m_image.isNull(); }
    int pictureWidth() const { return m_image.width(); }
    int pictureHeight() const { return m_image.height(); }
    // Identifies the picture shown (0 for none); equal keys mean the same picture.
    qint64 pictureKey() const { return m_image.isNull() ? 0 : m_image.cacheKey(); }

    // Where the picture is drawn inside the box for the current modes (for tests).
    struct Placement {
        QRectF target;
        QRectF sourceRect;
    };
    static Placement place(const QSizeF& picture, const QSizeF& box, const QString& fillMode, const QString& scaleMode);

signals:
    void sourceChanged();
    void fillModeChanged();
    void scaleModeChanged();
    void contentLoaderChanged();
    void pictureChanged();
    // A fetch by `source` failed.
    void loadFailed(const QString& error);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void applyImage(const QImage& image);

    QVariant m_source;
    QString m_fillMode = QStringLiteral("scale");
    QString m_scaleMode = QStringLiteral("stretch");
    QPointer<ContentCache> m_loader;
    std::unique_ptr<ContentLoad> m_load;
    QImage m_image;
    bool m_textureDirty = true;
};
