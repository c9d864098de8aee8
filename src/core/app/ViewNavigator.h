#pragma once

#include "core/app/NavigationData.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

class NavigationData;
class QQmlComponent;
class QuorvelView;
class ViewSnapshot;
Q_MOC_INCLUDE("views/QuorvelView.h")

// The screen stack of one tab. Its layout is src/qml/TabStack.qml (a Q.ViewNavigator with the
// slide animation); the application puts one per tab.
//
// Each entry of the stack is a screen name (the layout file src/qml/<name>.qml, whose root is
// a QuorvelView) and its data object. Only the top entry has a screen object: pushing destroys
// the covered screen (after the current event), and popping builds the screen below anew from
// its layout and the same data object, so its presenter and requests start again. A data
// object lives as long as an entry (or another data object) holds it.
//
// The first screen is never popped: popView() on it, and popViews(n) past it, stop there.
// Operations are synchronous: when pushView returns, the new screen exists, has completed its
// creation and, when the navigator is active, is activated. An operation started while a
// screen is being built or activated (say, from its onActivate) runs once that has finished.
class ViewNavigator : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstView READ firstView WRITE setFirstView NOTIFY firstViewChanged)
    Q_PROPERTY(NavigationData* firstViewData READ firstViewData WRITE setFirstViewData NOTIFY firstViewChanged)
    Q_PROPERTY(QuorvelView* activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int transitionDuration READ transitionDuration WRITE setTransitionDuration NOTIFY transitionDurationChanged)
    Q_PROPERTY(QQuickItem* snapshot READ snapshot CONSTANT)
    // Where the slide of the latest transition starts and ends: after a push the new screen
    // comes in from the right edge while the picture of the covered one moves a third of the
    // way out to the left; after a pop the new screen comes in from that third while the
    // picture leaves to the right.
    Q_PROPERTY(qreal viewSlideFromX READ viewSlideFromX NOTIFY slideChanged)
    Q_PROPERTY(qreal snapshotSlideToX READ snapshotSlideToX NOTIFY slideChanged)
public:
    explicit ViewNavigator(QQuickItem* parent = nullptr);
    ~ViewNavigator() override;

    // The screen pushed when the navigator is complete (or at once, when set later on an empty stack).
    QString firstView() const { return m_firstView; }
    void setFirstView(const QString& screen);
    NavigationData* firstViewData() const { return m_firstViewData; }
    void setFirstViewData(NavigationData* data);

    // The shown screen of this tab (the top entry's screen), or null on an empty stack.
    QuorvelView* activeView() const;
    int length() const { return int(m_stack.size()); }
    // Whether this tab is the selected one; the top screen is activated only while it is.
    bool isActive() const { return m_active; }
    void setActive(bool active);
    // Length of the slide between screens in ms; 0 switches screens without animation.
    int transitionDuration() const { return m_transitionDuration; }
    void setTransitionDuration(int ms);
    // The picture of the screen that was just left, which the layout slides out.
    QQuickItem* snapshot() const;
    qreal viewSlideFromX() const;
    qreal snapshotSlideToX() const;

    // Pushes the screen of that name (or a layout address containing ':') with a data object;
    // returns the new screen, or null when it could not be built (reported as an uncaught error).
    Q_INVOKABLE QuorvelView* pushView(const QString& screen, NavigationData* data = nullptr);
    // From QML with a plain object: pushViewWith("X", {loc: element}) makes a new data object.
    Q_INVOKABLE QuorvelView* pushViewWith(const QString& screen, const QVariantMap& values);
    template <class View>
    View* pushView(NavigationData* data = nullptr)
    {
        return qobject_cast<View*>(pushView(QString::fromLatin1(View::staticMetaObject.className()), data));
    }
    // Pops the top screen; nothing on the first screen.
    Q_INVOKABLE void popView();
    // Pops `count` screens, stopping at the first screen.
    Q_INVOKABLE void popViews(int count);
    // Pops to the first screen; nothing when it is shown already.
    Q_INVOKABLE void popToFirstView();

    Q_INVOKABLE QString viewNameAt(int index) const;
    Q_INVOKABLE NavigationData* dataAt(int index) const;

    // Ends the slide started by transitionStarted (the layout calls it when its animation ends).
    Q_INVOKABLE void finishTransition();

    // The address of a screen's layout.
    static QUrl layoutUrl(const QString& screen);

signals:
    void firstViewChanged();
    void activeViewChanged();
    void lengthChanged();
    void activeChanged();
    void transitionDurationChanged();
    void viewActivated(QuorvelView* view);
    void viewDeactivated(QuorvelView* view);
    // A bubbling event raised by a screen of this tab, handed on to the application.
    void bubblingEvent(const QString& type, const QVariant& detail, QuorvelView* view);
    // A slide begins: +1 after a push (the new screen comes in from the right), -1 after a pop.
    void transitionStarted(int direction);
    void slideChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    friend class QuorvelView;
    struct Entry {
        quint64 id;
        QString screen;
        NavigationData* data;
    };

    void handOn(QuorvelView* view, const QString& type, const QVariant& detail);
    // Makes `data` the data object of the shown screen's entry (QuorvelView::setNavigationData).
    bool replaceData(QuorvelView* view, NavigationData* data);
    void popTo(qsizetype length);
    void sync(int direction);
    void leaveView(int direction);
    QuorvelView* buildView(const Entry& entry);
    QQmlComponent* component(const QUrl& url);
    void releaseEntry(const Entry& entry);

    QList<Entry> m_stack;
    quint64 m_nextId = 1;
    QPointer<QuorvelView> m_view;
    quint64 m_viewEntry = 0;
    QString m_firstView;
    QPointer<NavigationData> m_firstViewData;
    QHash<QUrl, QQmlComponent*> m_components;
    ViewSnapshot* m_snapshot = nullptr;
    int m_transitionDuration = 0;
    int m_pendingDirection = 0;
    int m_slideDirection = 1;
    bool m_active = true;
    bool m_syncing = false;
    bool m_syncAgain = false;
};
