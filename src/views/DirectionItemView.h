#pragma once

#include "views/LocationScreen.h"

#include <QVariantMap>

class ContentCache;
Q_MOC_INCLUDE("platform/content/ContentCache.h")

// One maneuver of a route, pushed by the directions screen with a maneuver item of the
// directions presenter ({text, iconUrl, mapUrl, number, distance, time}): its narrative, its
// distance and time, and a small map of where it happens. goBack pops.
class DirectionItemView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString barTitle READ barTitle CONSTANT)
    Q_PROPERTY(QString resultText READ resultText NOTIFY contentChanged)
    Q_PROPERTY(QString mapSource READ mapSource NOTIFY contentChanged)
    Q_PROPERTY(bool mapVisible READ mapVisible NOTIFY contentChanged)
    Q_PROPERTY(ContentCache* mapImageLoader READ mapImageLoader CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("DirectionItemView");

    explicit DirectionItemView(QQuickItem* parent = nullptr);

    // What the action bar shows.
    QString barTitle() const { return QStringLiteral("Maneuver"); }
    QString resultText() const { return m_text; }
    QString mapSource() const { return m_mapSource; }
    bool mapVisible() const { return !m_mapSource.isEmpty(); }
    // The pictures of the maneuver maps, shared by every maneuver screen (20 entries).
    static ContentCache* mapImageLoader();

    // The narrative and a line break; then, unless the distance is none ("0.00 mi" or
    // "0.00 km"), a line break, "Distance: " and the distance; then, unless the time is
    // "00:00:00", a line break, "Time: " and the time. Empty for an item without a narrative.
    static QString resultTextOf(const QVariantMap& item);

signals:
    void contentChanged();

protected:
    void onActivate() override;

private:
    QString m_text;
    QString m_mapSource;
};
