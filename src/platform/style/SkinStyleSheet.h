#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Which skin draws a control: the app's rules by component kind and style name. A control's
// layout loads the skin that skinUrl() names for its kind and its current style name, so a
// screen chooses a look only by the style name it gives a control.
//
// Kinds and their rules (a style name without a rule takes the kind's default):
//   "Button" (IconButton): "" and "blackButton", "barButton" -> ImageButtonSkin;
//     "addButton", "locationButton", "calendarButton" -> ImageButtonCenterSkin;
//     "blueButton" -> ThreePartsBlueButtonSkin; "greenButton" -> ThreePartsGreenButtonSkin;
//     "redButton", "deleteButton" -> ThreePartsRedButtonSkin; "backButton",
//     "threePartsBackButton" -> ThreePartsBackButtonSkin; "mainMenuButton",
//     "mainMenuButtonIPad" -> MainMenuButtonSkin; "secondaryButton" -> SecondaryButtonSkin.
//   "BackButton": always BackImageButtonSkin (the back button sets its own skin).
//   "ImageButton": ButtonImageSkin.
//   "ActionBar": ActionBarSkin. "TabBar": TabbedViewNavigatorTabBarSkin (which gives each tab
//     TabbedViewNavigatorTabBarTabSkin itself).
//   "TextInput" (CustomTextInput): "" -> TextInputSkin (white field with a frame);
//     "noBorder" -> NoBorderTextInputSkin; "searchInput" -> SearchTextInputSkin.
//   "SpinnerListContainer": CustomDateSpinnerSkin. "SpinnerList": CustomSpinnerListSkin.
class SkinStyleSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Counts rule changes; a layout passes it to skinUrl so that its binding follows them.
    Q_PROPERTY(int revision READ revision NOTIFY rulesChanged)
public:
    static SkinStyleSheet* instance();
    static SkinStyleSheet* create(QQmlEngine*, QJSEngine*);

    // The skin's name for a kind and a style name; empty for an unknown kind.
    static QString skinName(const QString& kind, const QString& styleName);
    // The address of the skin's layout in the layout module; empty for an unknown kind.
    Q_INVOKABLE static QUrl skinUrl(const QString& kind, const QString& styleName, int revision = 0);
    // Adds or replaces a rule; an empty style name sets the kind's default. Controls already
    // shown take the new skin at once.
    Q_INVOKABLE static void setSkin(const QString& kind, const QString& styleName, const QString& skin);
    int revision() const { return m_revision; }

signals:
    // A rule was added or replaced.
    void rulesChanged();

private:
    // Not default-constructible, so that QML takes the one instance from create().
    explicit SkinStyleSheet(QObject* parent) : QObject(parent) {}
    int m_revision = 0;
};
