import QtQuick
import Quorvel as Q

// The in-app web page: the action bar with the back button; the page itself is the
// platform's web view, laid over the area below the bar by the class. While it loads, the
// busy group shows in that area.
Q.CustomWebView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        height: root.actionBarHeight
        unit: root.unit
        backVisible: true
        onBack: root.onBackClickHandler()
    }
    Item {
        objectName: "busyGroup"
        visible: root.currentState === "loading"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        LocationsBusyIndicator {
            objectName: "busyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40 * root.unit
            unit: root.unit
            text: "Loading…"
        }
    }
}
