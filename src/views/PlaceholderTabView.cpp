#include "views/PlaceholderTabView.h"

#include "core/app/NavigationData.h"
#include "platform/foundation/DPIUtil.h"

PlaceholderTabView::PlaceholderTabView(QQuickItem* parent) : QuorvelView(parent) {}

QString PlaceholderTabView::tabName() const
{
    // A screen attached without a data object shows an empty name.
    return navigationData() ? navigationData()->text(TAB_NAME) : QString();
}

QString PlaceholderTabView::logoSource() const { return DPIUtil::imageSource(QStringLiteral("app"), QStringLiteral("quorvel_logo")); }

qreal PlaceholderTabView::headerHeight() const { return DPIUtil::getDPIValue({40, 60, 80}); }

qreal PlaceholderTabView::titleSize() const { return DPIUtil::getDPIValue({18, 27, 36}); }
