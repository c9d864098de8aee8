import QtQuick
import Quorvel as Q

// The tab bar's look: the three-part background and one button per tab (TabBarButtonRow).
Q.TabbedViewNavigatorTabBarSkin {
    id: skin
    objectName: "skin"
    // The tab bar (AppTabBar, or a stand-in) whose `app` holds `tabs`, `selectedIndex` and
    // `selectTab(index)`.
    property var bar
    readonly property var tabs: bar && bar.app ? bar.app.tabs : []

    BarSkinBackground {
        objectName: "background"
        anchors.fill: parent
        leftImage: skin.leftImage
        middleImage: skin.middleImage
        rightImage: skin.rightImage
        leftWidth: skin.leftPartWidth
        rightWidth: skin.rightPartWidth
    }

    TabBarButtonRow {
        objectName: "buttonGroup"
        anchors.fill: parent
        app: skin.bar ? skin.bar.app : null
        tabs: skin.tabs
    }
}
