import QtQuick
import Quorvel as Q

Q.DirectionsView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.barTitle
        backVisible: true
        rightInset: mapButton.visible ? mapButton.width + 8 * root.unit : 0
        onBack: root.goBack()

        IconButton {
            id: mapButton
            objectName: "mapButton"
            visible: root.mapButtonVisible
            anchors.right: parent.right
            anchors.rightMargin: 8 * root.unit
            anchors.verticalCenter: parent.verticalCenter
            styleName: "blackButton"
            label: root.mapButtonLabel
            onClicked: root.mapButtonClicked()
        }
    }
    ImageButton {
        id: header
        objectName: "header"
        anchors.top: bar.bottom
        width: parent.width
        label: root.headerText
    }

    Item {
        id: listHolder
        objectName: "listHolder"
        visible: root.listVisible
        anchors.top: header.bottom
        width: parent.width
        // With the error group after it, the list area takes the room its totals and rows
        // need, at most what the group leaves; otherwise all the room below the header.
        readonly property real room: parent.height - header.y - header.height
        readonly property real contentNeeds: (totals.visible ? totals.height : 0) + list.contentHeight
        height: root.errorVisible ? Math.max(0, Math.min(contentNeeds, room - errorGroup.height)) : room

        Rectangle {
            id: totals
            width: parent.width
            height: totalsColumn.height + 16 * root.unit
            visible: root.distanceText !== ""
            color: "#F2F5F9"
            Column {
                id: totalsColumn
                x: 12 * root.unit
                y: 8 * root.unit
                width: parent.width - 24 * root.unit
                spacing: 2 * root.unit
                Text {
                    objectName: "lblDistance"
                    width: parent.width
                    text: root.distanceText
                    textFormat: Text.PlainText
                    color: "#0B3D78"
                    font.pixelSize: 15 * root.unit
                    font.bold: true
                }
                Text {
                    objectName: "lblTime"
                    width: parent.width
                    text: root.timeText
                    textFormat: Text.PlainText
                    color: "#0B3D78"
                    font.pixelSize: 15 * root.unit
                    font.bold: true
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.max(1, root.unit)
                color: "#D0D7E0"
            }
        }
        ListView {
            id: list
            objectName: "directions"
            visible: root.listVisible
            anchors.top: totals.visible ? totals.bottom : parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.directions
            delegate: ManeuverItemRenderer {
                id: row
                required property var modelData
                required property int index
                data: row.modelData
                onClicked: (Q.QuorvelView.view as Q.DirectionsView).selectManeuver(row.index)
            }
        }
    }

    Item {
        id: mapHolder
        objectName: "mapHolder"
        visible: root.mapVisible
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Item {
            objectName: "uic"
            anchors.fill: parent
            clip: true
        }
    }
    IconButton {
        objectName: "directionsButton"
        visible: root.directionsButtonVisible
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14 * root.unit
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 24 * root.unit, 220 * root.unit)
        label: root.directionsButtonLabel
        onClicked: root.startRoute()
    }

    Item {
        objectName: "busyGroup"
        visible: root.busyVisible
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        LocationsBusyIndicator {
            objectName: "busyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40 * root.unit
            unit: root.unit
            text: "Finding your route…"
        }
    }
    Item {
        id: errorGroup
        objectName: "errorGroup"
        visible: root.errorVisible
        // After the list area, never over its totals and rows.
        anchors.top: listHolder.visible ? listHolder.bottom : header.bottom
        width: parent.width
        height: errorBox.height + 32 * root.unit
        Rectangle {
            id: errorBox
            x: 12 * root.unit
            y: 16 * root.unit
            width: parent.width - 24 * root.unit
            height: errorLabel.height + 24 * root.unit
            radius: 6 * root.unit
            color: "#FDECEA"
            border.color: "#E4A9A3"
            border.width: Math.max(1, root.unit)
            Text {
                id: errorLabel
                objectName: "errorLabel"
                x: 12 * root.unit
                y: 12 * root.unit
                width: parent.width - 24 * root.unit
                text: root.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: "#8A1C13"
                font.pixelSize: 16 * root.unit
            }
        }
    }
}
