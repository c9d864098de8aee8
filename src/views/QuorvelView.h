#pragma once

#include <QColor>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVariant>

#include "viewpresentors/BaseViewPresentor.h"

class NavigationData;
class PageBeacon;
class QuorvelView;
class QuorvelViewSkin;
class ViewNavigator;
Q_MOC_INCLUDE("core/app/ViewNavigator.h")
Q_MOC_INCLUDE("core/app/NavigationData.h")

// The base of every screen.
//
// Writing a screen
//   C++ (src/views/FooView.h): the behaviour, the texts and values its controls show as
//   observable properties, and invokable methods for the user's actions:
//       class FooView : public QuorvelView {
//           Q_OBJECT
//           QML_ELEMENT
//           Q_PROPERTY(QString title READ title NOTIFY titleChanged)
//       public:
//           Q_INVOKABLE void next();
//       protected:
//           void onCreationComplete() override;  // once per screen object: call the base first
//           void onActivate() override;          // each time it becomes the shown screen
//       };
//   Layout (src/qml/FooView.qml): controls bound to those properties; one-line handlers.
//       import QtQuick
//       import Quorvel as Q
//       Q.FooView {
//           id: root
//           Text { objectName: "title"; text: root.title }
//           Button { objectName: "nextButton"; onClicked: root.next() }
//       }
//   Children of the layout are placed in the content area between the two side bars of the
//   screen skin (QuorvelViewSkin); `parent` inside the layout is that area.
//
// Life of a screen: a screen object exists only while it is the top screen of its tab. A push
// covers it and destroys it; when it is shown again it is built anew from its layout and the
// same data object. Per object: onCreationComplete (once; the base creates _appTracking), then
// onActivate / onDeactivate each time it becomes or stops being the shown screen of the
// selected tab (a push or pop, a change of tab). Create the presenter in onActivate with
// setPresenter(new FooPresentor(this)), so that each visit makes its requests again.
//
// Navigation: navigator()->pushView("BarView", data) or pushView<BarView>(data); popView(),
// popViews(n), popToFirstView(). From QML: root.navigator.pushView("BarView", root.navigationData).
// goBack() pops one screen; the tabs' first screens override it to do nothing.
//
// Bubbling events: raiseBubbling(type, detail) emits bubbled() here, then the navigator hands
// it on as ViewNavigator::bubblingEvent, which the application object listens to. A control
// inside a screen uses QuorvelView::bubble(this, type, detail).
//
// Page analytics: in onCreationComplete, after the base, _appTracking->setPage("qrn-m:a:b")
// (page name and props 1 to 3) and _appTracking->setSendOnLoad(true) send one beacon per
// screen object; _appTracking->send({{"pageName", ...}, {"events", ...}}) sends one at once.
// Page views and events: AppTrackingUtils::trackPageView(this, "Name") / trackEvent(...).
//
// Alerts: CustomAlertPopUp::create(this), set its texts, connect alertClosed, open(this).
// The screen an item of a layout is in, for the items that a list or repeater makes: such a
// delegate cannot name the layout's root by its id, so it reads `Q.QuorvelView.view` (null
// while the item is in no screen) and casts it to the screen's type.
class QuorvelViewAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QuorvelView* view READ view NOTIFY viewChanged)
public:
    explicit QuorvelViewAttached(QObject* item);
    QuorvelView* view() const;

signals:
    // The item was moved to another parent.
    void viewChanged();
};

class QuorvelView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(QuorvelViewAttached)
    Q_PROPERTY(ViewNavigator* navigator READ navigator NOTIFY navigatorChanged)
    Q_PROPERTY(NavigationData* navigationData READ navigationData NOTIFY navigationDataChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(BaseViewPresentor* presenter READ presenter NOTIFY presenterChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundChanged)
    Q_PROPERTY(qreal backgroundAlpha READ backgroundAlpha WRITE setBackgroundAlpha NOTIFY backgroundChanged)
    Q_PROPERTY(QQuickItem* contentGroup READ contentGroup CONSTANT)
    Q_PROPERTY(QQmlListProperty<QObject> content READ content)
    Q_CLASSINFO("DefaultProperty", "content")
public:
    explicit QuorvelView(QQuickItem* parent = nullptr);
    ~QuorvelView() override;

    ViewNavigator* navigator() const;
    // The data object the screen was pushed with (null when none was given).
    NavigationData* navigationData() const;
    template <class T>
    T* dataAs() const
    {
        return qobject_cast<T*>(navigationData());
    }
    bool isActive() const { return m_active; }
    BaseViewPresentor* presenter() const { return m_presenter; }
    template <class T>
    T* presenterAs() const
    {
        return qobject_cast<T*>(m_presenter.data());
    }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    qreal backgroundAlpha() const { return m_backgroundAlpha; }
    void setBackgroundAlpha(qreal alpha);

    // The content group, between the side bars: x = side width, width = width - 2 * side width.
    QQuickItem* contentGroup() const { return m_content; }
    QuorvelViewSkin* skin() const { return m_skin; }
    QQmlListProperty<QObject> content();

    // The page-beacon object; null until the screen's creation is complete.
    PageBeacon* appTracking() const { return _appTracking; }

    // Pops one screen of this screen's tab (nothing on a tab's first screen, and nothing when
    // this screen is no longer the shown one).
    Q_INVOKABLE virtual void goBack();

    // Raises a bubbling event from this screen.
    Q_INVOKABLE void raiseBubbling(const QString& type, const QVariant& detail = QVariant());
    // Raises a bubbling event from an item inside a screen: the nearest enclosing screen raises it.
    static bool bubble(const QQuickItem* from, const QString& type, const QVariant& detail = QVariant());
    // The screen an item belongs to, or null.
    static QuorvelView* viewOf(const QQuickItem* item);
    static QuorvelViewAttached* qmlAttachedProperties(QObject* item) { return new QuorvelViewAttached(item); }

signals:
    void navigatorChanged();
    void navigationDataChanged();
    void isActiveChanged();
    void presenterChanged();
    void backgroundChanged();
    // Once, after onCreationComplete.
    void creationComplete();
    // After onActivate / onDeactivate.
    void viewActivate();
    void viewDeactivate();
    // A bubbling event raised by this screen or an item inside it.
    void bubbled(const QString& type, const QVariant& detail);

protected:
    // Once per screen object, when its creation is complete: the base sets _appTracking.
    // An override calls the base first, then may set the page name on _appTracking.
    virtual void onCreationComplete();
    // Each time the screen becomes / stops being the shown screen of the selected tab.
    virtual void onActivate() {}
    virtual void onDeactivate() {}

    // Gives the shown screen a data object in place of the one it was pushed with (or none):
    // the stack keeps it, so the screen is built again with it when it comes back. False
    // when the screen is not the shown screen of a tab.
    bool setNavigationData(NavigationData* data);

    // Makes `presenter` the screen's presenter (owned by the screen); the previous one is deleted.
    void setPresenter(BaseViewPresentor* presenter);

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    // The screen's page-beacon object, made by AppTrackingUtils::addTracking in onCreationComplete.
    PageBeacon* _appTracking = nullptr;

private:
    friend class ViewNavigator;
    void attach(ViewNavigator* navigator, NavigationData* data);
    void completeCreation();
    void setActive(bool active);
    void layoutChrome();

    static void contentAppend(QQmlListProperty<QObject>* list, QObject* object);
    static qsizetype contentCount(QQmlListProperty<QObject>* list);
    static QObject* contentAt(QQmlListProperty<QObject>* list, qsizetype index);
    static void contentClear(QQmlListProperty<QObject>* list);

    QPointer<QObject> m_navigator;
    QPointer<QObject> m_data;
    QPointer<BaseViewPresentor> m_presenter;
    QuorvelViewSkin* m_skin = nullptr;
    QQuickItem* m_content = nullptr;
    QList<QObject*> m_contentObjects;
    QColor m_backgroundColor = Qt::white;
    qreal m_backgroundAlpha = 1.0;
    bool m_managed = false;
    bool m_created = false;
    bool m_active = false;
};
