/*
 * Copies the navigation data into a map on activation, builds the display text from it, and
 * announces text and map picture with one signal.
 */
#include "views/DirectionItemView.h"

#include "core/app/NavigationData.h"
#include "platform/content/ContentCache.h"
#include "platform/foundation/AppScope.h"

#include <QPointer>

DirectionItemView::DirectionItemView(QQuickItem* parent) : LocationScreen(TITLE, parent) {}

ContentCache* DirectionItemView::mapImageLoader()
{
    // The guarded pointer turns null if the cache is destroyed along with its owner, so the next
    // call makes a new one instead of returning a dangling pointer.
    static QPointer<ContentCache> cache;
    if (!cache) {
        cache = new ContentCache(AppScope::owner());
        cache->setMaxCacheEntries(20);
    }
    return cache;
}

QString DirectionItemView::resultTextOf(const QVariantMap& item)
{
    const QString narrative = item.value(QStringLiteral("text")).toString();
    if (narrative.isEmpty())
        return {};
    QString text = narrative + u'\n';
    const QString distance = item.value(QStringLiteral("distance")).toString();
    // A text "Turn left" with distance "0.5 mi" and time "00:00:00" gives "Turn left", an empty
    // line, then "Distance: 0.5 mi".
    if (distance != QLatin1String("0.00 mi") && distance != QLatin1String("0.00 km"))
        text += QStringLiteral("\nDistance: ") + distance;
    const QString time = item.value(QStringLiteral("time")).toString();
    if (time != QLatin1String("00:00:00"))
        text += QStringLiteral("\nTime: ") + time;
    return text;
}

void DirectionItemView::onActivate()
{
    QVariantMap item;
    if (const NavigationData* data = navigationData()) {
        for (const QString& key : data->keys())
            item.insert(key, data->value(key));
    }
    m_text = resultTextOf(item);
    // An item without a narrative gets no picture either, which also makes mapVisible false.
    m_mapSource = m_text.isEmpty() ? QString() : item.value(QStringLiteral("mapUrl")).toString();
    emit contentChanged();
}
