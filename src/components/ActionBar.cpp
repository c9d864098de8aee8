/*
 * Holds the data side of the bar: the title, three item lists filled from QML, and a state name
 * worked out from which lists are empty. Appending, clearing or losing a destroyed item first
 * announces the content change and then works out the state, so a skin listening to both signals
 * has taken over the items before its flags change. Nothing is laid out here.
 */
#include "components/ActionBar.h"

#include "core/util/SkinDensity.h"

ActionBar::ActionBar(QQuickItem* parent) : QQuickItem(parent)
{
    const int d = SkinDensity::barDensity();
    m_paddingLeft = m_paddingRight = SkinDensity::pick(d, 8, 12, 16);
    // The title keeps this far from the navigation and action areas' outer edges, which
    // lie a side padding in from the bar's edges: that padding plus a gap.
    m_titleLeft = m_titleRight = SkinDensity::pick(d, 13, 20, 26);
    // Pixel sizes are whole numbers: the middle value 28.5 becomes 29.
    m_titleFont.setPixelSize(qRound(SkinDensity::pick(d, 19, 28.5, 38)));
    m_titleFont.setBold(true);
}

void ActionBar::setTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

// One set of callbacks serves all three lists: the property's data pointer carries the list, its
// object the bar to notify.
QQmlListProperty<QQuickItem> ActionBar::listOf(QList<QQuickItem*>* list)
{
    using P = QQmlListProperty<QQuickItem>;
    return P(this, list,
             [](P* p, QQuickItem* item) {
                 auto* bar = static_cast<ActionBar*>(p->object);
                 static_cast<QList<QQuickItem*>*>(p->data)->append(item);
                 bar->watch(item);
                 emit bar->contentChanged();
                 bar->updateSkinState();
             },
             [](P* p) { return static_cast<QList<QQuickItem*>*>(p->data)->size(); },
             [](P* p, qsizetype i) { return static_cast<QList<QQuickItem*>*>(p->data)->at(i); },
             [](P* p) {
                 auto* bar = static_cast<ActionBar*>(p->object);
                 static_cast<QList<QQuickItem*>*>(p->data)->clear();
                 emit bar->contentChanged();
                 bar->updateSkinState();
             });
}

QQmlListProperty<QQuickItem> ActionBar::navigationContent() { return listOf(&m_navigation); }
QQmlListProperty<QQuickItem> ActionBar::titleContent() { return listOf(&m_titleContent); }
QQmlListProperty<QQuickItem> ActionBar::actionContent() { return listOf(&m_action); }

void ActionBar::watch(QQuickItem* item)
{
    if (!item)
        return;
    // The signal comes from QObject's destructor, so the pointer is only compared, not used as an
    // item. It is removed from all three lists because nothing records which one held it.
    connect(item, &QObject::destroyed, this, [this](QObject* gone) {
        for (auto* list : {&m_navigation, &m_titleContent, &m_action})
            list->removeAll(static_cast<QQuickItem*>(gone));
        emit contentChanged();
        updateSkinState();
    });
}

void ActionBar::updateSkinState()
{
    const bool navigation = !m_navigation.isEmpty();
    const bool action = !m_action.isEmpty();
    // Title content with an action but no navigation, for example, gives "titleContentWithAction".
    QString state = !m_titleContent.isEmpty() ? QStringLiteral("titleContent") : QStringLiteral("title");
    if (navigation && action)
        state += QStringLiteral("WithActionAndNavigation");
    else if (navigation)
        state += QStringLiteral("WithNavigation");
    else if (action)
        state += QStringLiteral("WithAction");
    if (state == m_state)
        return;
    m_state = state;
    emit skinStateChanged();
}
