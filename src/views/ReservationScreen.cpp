#include "views/ReservationScreen.h"

#include "core/util/DPIUtil.h"
#include "core/util/ErrorGuard.h"

#include <QPointer>
#include <QQuickWindow>

ReservationScreen::ReservationScreen(QQuickItem* parent) : QuorvelView(parent) {}

qreal ReservationScreen::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

QString ReservationScreen::iconRight() { return DPIUtil::imageSource(QStringLiteral("confirmation"), QStringLiteral("IconRight")); }

QString ReservationScreen::iconDown() { return DPIUtil::imageSource(QStringLiteral("confirmation"), QStringLiteral("IconDown")); }

void ReservationScreen::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

void ReservationScreen::runToggle(const std::function<void()>& change)
{
    raiseBubbling(DISABLE_SELECTION);
    if (change)
        change();
    QPointer<ReservationScreen> self(this);
    auto enable = [self] {
        if (self)
            self->raiseBubbling(ENABLE_SELECTION);
    };
    QQuickWindow* w = window();
    if (w && w->isVisible()) {
        connect(w, &QQuickWindow::frameSwapped, this, ErrorGuard::wrap(enable), Qt::SingleShotConnection);
        w->update();
    } else {
        ErrorGuard::later(this, enable);
    }
}
