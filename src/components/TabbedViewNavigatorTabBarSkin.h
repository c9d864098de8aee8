#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The tab bar's skin: the same kind of three-part background as the action bar (its own set
// of images, area "tabbar"), and the group of tab buttons, all made alike (first, middle and
// last), every one with the skin TabbedViewNavigatorTabBarTabSkin, laid out side by side.
// End widths are fixed at creation by the application's density (an iPad takes 320's);
// the images are picked again whenever the bar is drawn at a new size.
// Layout: TabbedViewNavigatorTabBarSkin.qml.
class TabbedViewNavigatorTabBarSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal leftPartWidth READ leftPartWidth CONSTANT)
    Q_PROPERTY(qreal rightPartWidth READ rightPartWidth CONSTANT)
    Q_PROPERTY(QUrl leftImage READ leftImage NOTIFY backgroundChanged)
    Q_PROPERTY(QUrl middleImage READ middleImage NOTIFY backgroundChanged)
    Q_PROPERTY(QUrl rightImage READ rightImage NOTIFY backgroundChanged)
public:
    explicit TabbedViewNavigatorTabBarSkin(QQuickItem* parent = nullptr);

    qreal leftPartWidth() const { return m_leftWidth; }
    qreal rightPartWidth() const { return m_rightWidth; }
    QUrl leftImage() const;
    QUrl middleImage() const;
    QUrl rightImage() const;

signals:
    void backgroundChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    qreal m_leftWidth, m_rightWidth;
};

// The skin of one tab button: no visible background of its own (a black fill at alpha 0
// over the whole tab), and behind the selected or pressed tab the selected-tab image, as
// wide as the tab and as high as the tab less the top inset, placed at the inset. A tab
// neither selected nor pressed shows no image. Border, side paddings and the gap between
// icon and label are 0, and the label and icon are not centred by the skin: the button places
// its own. The inset is picked at every layout. Layout: TabbedViewNavigatorTabBarTabSkin.qml.
class TabbedViewNavigatorTabBarTabSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY lookChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY lookChanged)
    Q_PROPERTY(QUrl stateImage READ stateImage NOTIFY lookChanged)
    Q_PROPERTY(QRectF stateImageRect READ stateImageRect NOTIFY lookChanged)
public:
    explicit TabbedViewNavigatorTabBarTabSkin(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed);
    // The image of the current state: the selected-tab image while selected or pressed.
    QUrl stateImage() const;
    qreal topInset() const;
    QRectF stateImageRect() const;

signals:
    void lookChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool m_selected = false;
    bool m_pressed = false;
};
