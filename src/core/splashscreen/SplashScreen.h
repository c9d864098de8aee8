#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The picture shown while the application starts, over the whole window, until the
// application is complete (finish). Its image is chosen for the density class, the
// operating-system text and the stage size; in the scale mode "zoom" it fills the window,
// keeps its proportions and is cut where it overflows. While it is on the stage it keeps the
// stage in portrait orientation, as the application does. Drawn with scene-graph nodes (a
// painted item would paint, then copy, a picture of the whole window before the first frame).
class SplashScreen : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString splashScreenScaleMode READ splashScreenScaleMode WRITE setSplashScreenScaleMode NOTIFY
                   splashScreenScaleModeChanged)
    Q_PROPERTY(QString imageName READ imageName NOTIFY imageChanged)
public:
    static inline const QString SplashImage160 = QStringLiteral("SplashImage160");
    static inline const QString SplashImage240 = QStringLiteral("SplashImage240");
    static inline const QString SplashImage320 = QStringLiteral("SplashImage320");
    static inline const QString SplashImageIphone5 = QStringLiteral("SplashImageIphone5");
    static inline const QString SplashImageIpad160 = QStringLiteral("SplashImageIpad160");

    // "zoom" (fill, keep proportions, crop), "letterbox" (fit, keep proportions), "stretch",
    // or "none" (the image's own size, centred).
    static inline const QString ZOOM = QStringLiteral("zoom");
    static inline const QString LETTERBOX = QStringLiteral("letterbox");
    static inline const QString STRETCH = QStringLiteral("stretch");
    static inline const QString NONE = QStringLiteral("none");

    explicit SplashScreen(QQuickItem* parent = nullptr);

    // The image for a density class, an operating-system text (any case) and the stage
    // size; empty for a density class without an image.
    static QString imageFor(int dpiClass, const QString& osText, const QSize& stage);
    // Where an image is embedded: qrc:/skins/splash/dpiNNN/<name>.png.
    static QString imageSource(const QString& name);
    // The area the image covers in a window of `area` under a scale mode.
    static QRectF imageRect(const QString& scaleMode, const QSizeF& image, const QSizeF& area);
    // Starts decoding the image a splash for this density class, operating-system text and
    // stage size will show, on a worker thread, so that it is ready when the splash arrives
    // on its stage (a splash that chooses another image reads its own). GUI thread only.
    static void prepareImage(int dpiClass, const QString& osText, const QSize& stage);

    QString splashScreenScaleMode() const { return m_scaleMode; }
    void setSplashScreenScaleMode(const QString& mode);
    // The chosen image; empty before the splash is on a stage, or when there is none.
    QString imageName() const { return m_imageName; }
    const QImage& image() const { return m_image; }

    // The application is complete: the splash leaves the stage and is deleted.
    Q_INVOKABLE void finish();

signals:
    void splashScreenScaleModeChanged();
    void imageChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void chooseImage();
    QString m_scaleMode = ZOOM;
    QString m_imageName;
    QImage m_image;
};
