import QtQuick
import Quorvel as Q

Q.DirectionsStandInView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: "Directions"
        backVisible: true
        onBack: root.goBack()
    }
    Rectangle {
        objectName: "errorGroup"
        visible: root.routeError
        anchors.fill: message
        anchors.margins: -8 * root.unit
        color: "#FDECEC"
        border.color: "#D9534F"
        radius: 4 * root.unit
    }
    Text {
        id: message
        objectName: "messageLabel"
        anchors.top: bar.bottom
        anchors.topMargin: 20 * root.unit
        x: 16 * root.unit
        width: parent.width - 32 * root.unit
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.routeError ? "#A94442" : "#222222"
        font.pixelSize: 16 * root.unit
    }
}
