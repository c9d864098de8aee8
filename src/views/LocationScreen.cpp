#include "views/LocationScreen.h"

#include "core/util/DPIUtil.h"

#include <QFile>

LocationScreen::LocationScreen(const QString& title, QQuickItem* parent) : QuorvelView(parent), m_title(title) {}

qreal LocationScreen::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

QString LocationScreen::screenOrStandIn(const QString& screen, const QString& standIn)
{
    const QString layout = QStringLiteral(":/qt/qml/Quorvel/Screens/%1.qml").arg(screen);
    return QFile::exists(layout) ? screen : standIn;
}
