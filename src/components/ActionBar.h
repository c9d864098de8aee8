#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The bar at the top of a screen: navigation content at the left (a back button), a title
// text or title content in the middle, action content at the right. Its look, measuring and
// layout are its skin's (the style sheet's "ActionBar" skin, ActionBarSkin); the bar tells
// the skin which areas have content through `skinState`:
// "title"/"titleContent" followed by "WithNavigation", "WithAction" or
// "WithActionAndNavigation". An area has content when its list holds an item.
// Layout: ActionBar.qml. The values below are the bar's styles (defaults per density).
class ActionBar : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QQmlListProperty<QQuickItem> navigationContent READ navigationContent NOTIFY contentChanged)
    Q_PROPERTY(QQmlListProperty<QQuickItem> titleContent READ titleContent NOTIFY contentChanged)
    Q_PROPERTY(QQmlListProperty<QQuickItem> actionContent READ actionContent NOTIFY contentChanged)
    Q_PROPERTY(QString skinState READ skinState NOTIFY skinStateChanged)
    Q_PROPERTY(qreal paddingLeft MEMBER m_paddingLeft NOTIFY stylesChanged)
    Q_PROPERTY(qreal paddingRight MEMBER m_paddingRight NOTIFY stylesChanged)
    Q_PROPERTY(qreal paddingTop MEMBER m_paddingTop NOTIFY stylesChanged)
    Q_PROPERTY(qreal paddingBottom MEMBER m_paddingBottom NOTIFY stylesChanged)
    Q_PROPERTY(QString titleAlign MEMBER m_titleAlign NOTIFY stylesChanged)
    // The left and right padding of the title's layout; 0 when unset.
    Q_PROPERTY(qreal titleLayoutPaddingLeft MEMBER m_titleLeft NOTIFY stylesChanged)
    Q_PROPERTY(qreal titleLayoutPaddingRight MEMBER m_titleRight NOTIFY stylesChanged)
    Q_PROPERTY(QFont titleFont MEMBER m_titleFont NOTIFY stylesChanged)
    Q_PROPERTY(QColor titleColor MEMBER m_titleColor NOTIFY stylesChanged)
    Q_PROPERTY(QColor textShadowColor MEMBER m_shadowColor NOTIFY stylesChanged)
    Q_PROPERTY(qreal textShadowAlpha MEMBER m_shadowAlpha NOTIFY stylesChanged)
public:
    explicit ActionBar(QQuickItem* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QQmlListProperty<QQuickItem> navigationContent();
    QQmlListProperty<QQuickItem> titleContent();
    QQmlListProperty<QQuickItem> actionContent();
    QString skinState() const { return m_state; }

    const QList<QQuickItem*>& navigationItems() const { return m_navigation; }
    const QList<QQuickItem*>& titleItems() const { return m_titleContent; }
    const QList<QQuickItem*>& actionItems() const { return m_action; }

    qreal paddingLeft() const { return m_paddingLeft; }
    qreal paddingRight() const { return m_paddingRight; }
    qreal paddingTop() const { return m_paddingTop; }
    qreal paddingBottom() const { return m_paddingBottom; }
    QString titleAlign() const { return m_titleAlign; }
    qreal titleLayoutPaddingLeft() const { return m_titleLeft; }
    qreal titleLayoutPaddingRight() const { return m_titleRight; }
    QFont titleFont() const { return m_titleFont; }
    QColor titleColor() const { return m_titleColor; }
    QColor textShadowColor() const { return m_shadowColor; }
    qreal textShadowAlpha() const { return m_shadowAlpha; }

    // Works out the state name again.
    void updateSkinState();

signals:
    void titleChanged();
    void contentChanged();
    void skinStateChanged();
    void stylesChanged();

private:
    QQmlListProperty<QQuickItem> listOf(QList<QQuickItem*>* list);
    void watch(QQuickItem* item);

    QString m_title;
    QList<QQuickItem*> m_navigation, m_titleContent, m_action;
    QString m_state = QStringLiteral("title");
    qreal m_paddingLeft = 0, m_paddingRight = 0, m_paddingTop = 0, m_paddingBottom = 0;
    QString m_titleAlign = QStringLiteral("center");
    qreal m_titleLeft = 0, m_titleRight = 0;
    QFont m_titleFont;
    QColor m_titleColor = Qt::white;
    QColor m_shadowColor = QColor(0x062A55);
    qreal m_shadowAlpha = 0.8;
};
