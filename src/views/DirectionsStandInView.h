#pragma once

#include "views/LocationScreen.h"

class NavigationData;
class ViewNavigator;

// Stands in for the directions screen until it is part of the app. Its data is that of the
// directions screen: `to` (a QGeoCoordinate, always given) and `from` (given when the device
// position is known). When `to` is not a valid coordinate it shows the route error text, as
// the directions screen does; otherwise it names the destination and the start.
class DirectionsStandInView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool routeError READ routeError NOTIFY messageChanged)
public:
    static inline const QString DIRECTIONS = QStringLiteral("DirectionsView");
    static inline const QString TO = QStringLiteral("to");
    static inline const QString FROM = QStringLiteral("from");
    static inline const QString ROUTE_ERROR = QStringLiteral("Unable to find route. Please select other location.");

    explicit DirectionsStandInView(QQuickItem* parent = nullptr);

    // Pushes the directions screen (DirectionsView, or this stand-in while it does not exist).
    static void open(ViewNavigator* navigator, NavigationData* data);

    QString message() const { return m_message; }
    bool routeError() const { return m_routeError; }

signals:
    void messageChanged();

protected:
    void onActivate() override;

private:
    QString m_message;
    bool m_routeError = false;
};
