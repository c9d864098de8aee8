/*
 * Keeps a location screen's title and picks its layout scale by density.
 */
#include "views/LocationScreen.h"

#include "platform/foundation/DPIUtil.h"

LocationScreen::LocationScreen(const QString& title, QQuickItem* parent) : QuorvelView(parent), m_title(title) {}

qreal LocationScreen::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }
