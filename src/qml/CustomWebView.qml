import QtQuick
import Quorvel as Q

// The in-app web page: the action bar with the back button; the page itself is the
// platform's web view, laid over the area below the bar by the class. While it loads, the
// busy group shows in that area, and when it fails the error label.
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
    Text {
        objectName: "errorLabel"
        visible: root.errorText !== ""
        anchors.top: bar.bottom
        anchors.topMargin: 40 * root.unit
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40 * root.unit
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.errorText
        color: "#333333"
        font.pixelSize: 14 * root.unit
    }
}
