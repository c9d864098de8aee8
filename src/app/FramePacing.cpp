#include "app/FramePacing.h"

#include <QGuiApplication>

void FramePacing::apply()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    // Milliseconds between two update requests delivered to a window (Qt's default is 5).
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "16");
}
