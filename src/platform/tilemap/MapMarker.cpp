/*
 * Keeps a marker's position, picture and rollover settings, and signals changes to whoever shows
 * them. Setters return early on an equal value, which spares needless updates; setImage() signals
 * on every call. Pictures set by source come from a table shared by all markers.
 */
#include "platform/tilemap/MapMarker.h"

#include "platform/tilemap/TileMapItem.h"

#include <QHash>
#include <QUrl>

MapMarker::MapMarker(QObject* parent) : QObject(parent) {}

MapMarker::MapMarker(const GeoPoint& position, const QString& imageSource, QObject* parent)
    : QObject(parent), m_position(position)
{
    setImageSource(imageSource);
}

TileMapItem* MapMarker::map() const { return m_map; }

MapMarker::~MapMarker()
{
    // The QPointer is null once the map has been destroyed, so either may go first.
    if (m_map)
        m_map->removeMarker(this);
}

void MapMarker::setPosition(const GeoPoint& position)
{
    // Not-a-number never equals itself, so a marker without a position signals on setLatitude()
    // and again on setLongitude(), and is valid only after both.
    if (position == m_position)
        return;
    m_position = position;
    emit positionChanged();
}

QImage MapMarker::sharedImage(const QString& source)
{
    static QHash<QString, QImage> images;
    const auto it = images.constFind(source);
    if (it != images.constEnd())
        return it.value();
    QString path = source;
    // Dropping three characters leaves the colon: "qrc:/a.png" becomes ":/a.png", the form QImage
    // reads.
    if (source.startsWith(QLatin1String("qrc:")))
        path = source.mid(3);
    else if (source.startsWith(QLatin1String("file:")))
        path = QUrl(source).toLocalFile();
    QImage image(path);
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A failed read is stored too, so a missing picture is not tried again, even if the file
    // appears later.
    images.insert(source, image);
    return image;
}

void MapMarker::setImageSource(const QString& source)
{
    if (source == m_imageSource)
        return;
    m_imageSource = source;
    m_image = source.isEmpty() ? QImage() : sharedImage(source);
    emit imageChanged();
}

void MapMarker::setImage(const QImage& image)
{
    // Without this, setting the former source again would count as unchanged and leave this
    // picture in place.
    m_imageSource.clear();
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    emit imageChanged();
}

void MapMarker::setAnchor(const QPointF& anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    emit imageChanged();
}

void MapMarker::setRolloverTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit rolloverChanged();
}

void MapMarker::setRolloverTextSize(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == m_textSize)
        return;
    m_textSize = pixels;
    emit rolloverChanged();
}

void MapMarker::setRolloverTimeout(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_timeout)
        return;
    m_timeout = ms;
    emit rolloverChanged();
}

void MapMarker::setRolloverDisclosure(bool on)
{
    if (on == m_disclosure)
        return;
    m_disclosure = on;
    emit rolloverChanged();
}

void MapMarker::setZ(qreal z)
{
    if (z == m_z)
        return;
    m_z = z;
    emit imageChanged();
}

void MapMarker::setDraggable(bool draggable)
{
    if (draggable == m_draggable)
        return;
    m_draggable = draggable;
    emit draggableChanged();
}

void MapMarker::markRolloverShown()
{
    // The flag is never reset, so rolloverShown is raised once in a marker's life.
    if (m_shownRollover)
        return;
    m_shownRollover = true;
    emit rolloverShown();
}
