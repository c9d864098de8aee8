import QtQuick
import Quorvel as Q

// The Find Me map: the action bar with the re-centre button, the map filling the rest, a
// notice while the position is missing and the busy group while the list loads.
Q.FindMeView {
    id: root
    uic: mapHolder

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.title
        z: 2

        IconButton {
            objectName: "buttonGroup"
            anchors.right: parent.right
            anchors.rightMargin: 6 * root.unit
            anchors.verticalCenter: parent.verticalCenter
            width: 44 * root.unit
            height: 34 * root.unit
            styleName: "blackButton"
            icon: root.recenterIcon
            Accessible.name: root.recenterLabel
            onClicked: root.recenter()
        }
    }
    Item {
        id: mapHolder
        objectName: "uic"
        x: -root.contentGroup.x
        width: root.width
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        clip: true
    }
    Rectangle {
        objectName: "noGpsGroup"
        visible: root.currentState === "nogps"
        anchors.top: bar.bottom
        x: -root.contentGroup.x
        width: root.width
        height: noGpsText.implicitHeight + 12 * root.unit
        color: "#E6333333"
        z: 1
        Text {
            id: noGpsText
            anchors.centerIn: parent
            width: parent.width - 16 * root.unit
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.noPositionText
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pixelSize: 13 * root.unit
        }
    }
    Rectangle {
        objectName: "loadingGroup"
        visible: root.loading
        anchors.horizontalCenter: mapHolder.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * root.unit
        width: busy.width + 24 * root.unit
        height: busy.height + 20 * root.unit
        radius: 8 * root.unit
        color: "#EEFFFFFF"
        border.color: "#B0B0B0"
        z: 1
        LocationsBusyIndicator {
            id: busy
            objectName: "busyIndicator"
            anchors.centerIn: parent
            unit: root.unit
            text: "Loading locations…"
        }
    }
}
