#pragma once

#include "platform/tilemap/GeoTypes.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TileMapItem;

// A picture standing on a position of a tile map, with a rollover: tapping the marker opens
// the map's shared rollover window with the marker's title (and its text size, when it has
// one of its own) and raises rolloverOpened. The rollover closes `rolloverTimeout` ms after the
// touch has left the marker, unless the touch is then on the rollover or on the marker.
// A map does not own its markers: whoever makes one keeps it (a marker that is destroyed
// leaves its map by itself). A marker belongs to at most one map at a time.
class MapMarker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY positionChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY positionChanged)
    Q_PROPERTY(QString imageSource READ imageSource WRITE setImageSource NOTIFY imageChanged)
    Q_PROPERTY(QPointF anchor READ anchor WRITE setAnchor NOTIFY imageChanged)
    Q_PROPERTY(QString rolloverTitle READ rolloverTitle WRITE setRolloverTitle NOTIFY rolloverChanged)
    Q_PROPERTY(int rolloverTextSize READ rolloverTextSize WRITE setRolloverTextSize NOTIFY rolloverChanged)
    Q_PROPERTY(int rolloverTimeout READ rolloverTimeout WRITE setRolloverTimeout NOTIFY rolloverChanged)
    Q_PROPERTY(bool rolloverDisclosure READ rolloverDisclosure WRITE setRolloverDisclosure NOTIFY rolloverChanged)
    Q_PROPERTY(bool draggable READ isDraggable WRITE setDraggable NOTIFY draggableChanged)
    Q_PROPERTY(qreal z READ z WRITE setZ NOTIFY imageChanged)
    Q_PROPERTY(bool hasShownRollover READ hasShownRollover NOTIFY rolloverShown)
public:
    static constexpr int DEFAULT_ROLLOVER_TIMEOUT_MS = 3000;

    explicit MapMarker(QObject* parent = nullptr);
    MapMarker(const GeoPoint& position, const QString& imageSource, QObject* parent = nullptr);
    ~MapMarker() override;

    GeoPoint position() const { return m_position; }
    void setPosition(const GeoPoint& position);
    double latitude() const { return m_position.latitude; }
    void setLatitude(double latitude) { setPosition({latitude, m_position.longitude}); }
    double longitude() const { return m_position.longitude; }
    void setLongitude(double longitude) { setPosition({m_position.latitude, longitude}); }

    // A resource (":/..." or "qrc:/..."), a file path or a file URL; pictures of one source are
    // read once and shared by every marker that shows them.
    QString imageSource() const { return m_imageSource; }
    void setImageSource(const QString& source);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    // The point of the picture that stands on the position, as fractions of its size
    // (default (0.5, 1): the middle of its lower edge).
    QPointF anchor() const { return m_anchor; }
    void setAnchor(const QPointF& anchor);

    QString rolloverTitle() const { return m_title; }
    void setRolloverTitle(const QString& title);
    // Pixels; 0 when the marker asks for none of its own (the rollover keeps its last size).
    int rolloverTextSize() const { return m_textSize; }
    void setRolloverTextSize(int pixels);
    // Milliseconds; 0 keeps the rollover open until it is hidden.
    int rolloverTimeout() const { return m_timeout; }
    void setRolloverTimeout(int ms);

    // Shows a chevron in the rollover: tapping it opens something.
    bool rolloverDisclosure() const { return m_disclosure; }
    void setRolloverDisclosure(bool on);

    // Markers with a higher z are drawn above (and hit before) the others; among equal ones
    // the one added last is on top.
    qreal z() const { return m_z; }
    void setZ(qreal z);

    // A draggable marker follows the customer's drag instead of panning the map.
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable);

    // Whether the rollover window has shown this marker since it was made.
    bool hasShownRollover() const { return m_shownRollover; }

    // The map the marker is on, or null.
    TileMapItem* map() const;

    // The picture of a source, read once per run (null when it cannot be read).
    static QImage sharedImage(const QString& source);

signals:
    void positionChanged();
    void imageChanged();
    void rolloverChanged();
    void draggableChanged();
    void rolloverShown();
    // The rollover window opened for this marker.
    void rolloverOpened(MapMarker* marker);
    // A drag of a draggable marker: its position follows while `dragged` repeats.
    void dragStarted();
    void dragged();
    void dragEnded();

private:
    friend class TileMapItem;
    void markRolloverShown();

    GeoPoint m_position;
    QString m_imageSource;
    QImage m_image;
    QPointF m_anchor{0.5, 1.0};
    QString m_title;
    int m_textSize = 0;
    int m_timeout = DEFAULT_ROLLOVER_TIMEOUT_MS;
    bool m_disclosure = false;
    qreal m_z = 0;
    bool m_draggable = false;
    bool m_shownRollover = false;
    QPointer<TileMapItem> m_map;
};

// A marker that the customer places by dragging it (the start pin of a route).
class DraggableMarker : public MapMarker {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DraggableMarker(QObject* parent = nullptr) : MapMarker(parent) { setDraggable(true); }
    DraggableMarker(const GeoPoint& position, const QString& imageSource, QObject* parent = nullptr)
        : MapMarker(position, imageSource, parent)
    {
        setDraggable(true);
    }
};
