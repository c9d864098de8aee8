#pragma once

#include "views/QuorvelView.h"

#include <QString>
#include <functional>

// The common base of the confirmation and the modify screen: the density unit their layouts
// scale by, the screen's named state that the layout follows, the arrow images of the
// section toggles, and the toggle rule that lets a list around a toggle ignore its tap.
class ReservationScreen : public QuorvelView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString iconRight READ iconRight CONSTANT)
    Q_PROPERTY(QString iconDown READ iconDown CONSTANT)
public:
    static inline const QString DISABLE_SELECTION = QStringLiteral("disableSelection");
    static inline const QString ENABLE_SELECTION = QStringLiteral("enableSelection");

    explicit ReservationScreen(QQuickItem* parent = nullptr);

    // 1, 1.5 or 2 for 160, 240 or 320 dpi (2 on an iPad).
    static qreal unit();
    QString currentState() const { return m_state; }
    // The arrows of a closed and of an open section.
    static QString iconRight();
    static QString iconDown();

signals:
    void currentStateChanged();

protected:
    void setCurrentState(const QString& state);
    // Raises the bubbling "disableSelection", calls `change`, and after the next frame (after
    // the current event when the screen is in no window) raises "enableSelection", while the
    // screen still exists.
    void runToggle(const std::function<void()>& change);

private:
    QString m_state = QStringLiteral("default");
};
