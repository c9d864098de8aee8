import QtQuick
import Quorvel as Q

// The application: the five tab stacks in the tabs' order, only the selected one shown,
// with the tab bar under them.
Q.TestTabProject {
    id: app
    navigators: [homeStack, findMeStack, locationsStack, dealsStack, profileStack]

    Item {
        id: stacks
        objectName: "tabStacks"
        width: app.width
        height: Math.max(0, app.height - app.tabBarHeight)

        TabStack { id: homeStack; objectName: "tabStack0"; anchors.fill: parent; visible: app.selectedIndex === 0 }
        TabStack { id: findMeStack; objectName: "tabStack1"; anchors.fill: parent; visible: app.selectedIndex === 1 }
        TabStack { id: locationsStack; objectName: "tabStack2"; anchors.fill: parent; visible: app.selectedIndex === 2 }
        TabStack { id: dealsStack; objectName: "tabStack3"; anchors.fill: parent; visible: app.selectedIndex === 3 }
        TabStack { id: profileStack; objectName: "tabStack4"; anchors.fill: parent; visible: app.selectedIndex === 4 }
    }

    AppTabBar {
        objectName: "tabBar"
        app: app
        y: stacks.height
        width: app.width
        height: app.tabBarHeight
    }
}
