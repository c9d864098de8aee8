#pragma once

#include "views/QuorvelView.h"

#include <QString>

// The common base of the location screens: the title their action bar shows and the
// density unit their layouts scale by (1, 1.5 or 2 for 160, 240 or 320 dpi; 2 on an iPad).
class LocationScreen : public QuorvelView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
public:
    LocationScreen(const QString& title, QQuickItem* parent);

    QString title() const { return m_title; }
    static qreal unit();

private:
    QString m_title;
};
