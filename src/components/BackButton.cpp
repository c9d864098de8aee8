/*
 * Presets an IconButton with the caption and style name of the back button.
 */
#include "components/BackButton.h"

BackButton::BackButton(QQuickItem* parent) : IconButton(parent)
{
    setLabel(QStringLiteral("Back"));
    setStyleName(QStringLiteral("backButton"));
}
