import QtQuick
import Quorvel as Q

// A dimmed cover over the whole screen; at its bottom the button bar and the airline wheel in
// its metal frame.
Q.AirlineSelector {
    id: root
    anchors.fill: parent

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: "#99000000"
        // Taps outside the picker reach nothing below it.
        MouseArea { anchors.fill: parent }
    }
    Column {
        id: content
        x: root.padding
        width: root.width - 2 * root.padding
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.padding

        Rectangle {
            objectName: "buttonBar"
            width: parent.width
            height: root.barHeight
            radius: 4
            gradient: Gradient {
                GradientStop { position: 0; color: "#4A5866" }
                GradientStop { position: 1; color: "#1F2933" }
            }
            IconButton {
                objectName: "cancelButton"
                anchors.left: parent.left
                anchors.leftMargin: root.padding / 2
                anchors.verticalCenter: parent.verticalCenter
                styleName: "barButton"
                label: "Cancel"
                onClicked: root.cancelHandler()
            }
            IconButton {
                objectName: "doneButton"
                anchors.right: parent.right
                anchors.rightMargin: root.padding / 2
                anchors.verticalCenter: parent.verticalCenter
                styleName: "barButton"
                label: "Done"
                onClicked: root.doneHandler()
            }
        }
        Rectangle {
            objectName: "spinnerFrame"
            width: parent.width
            height: wheel.height + 2 * frame
            readonly property real frame: root.padding / 2
            radius: frame
            border.color: "#1E2A36"
            border.width: 1
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#58687B" }
                GradientStop { position: 0.5; color: "#CED9DA" }
                GradientStop { position: 1.0; color: "#64747A" }
            }
            AirlineWheel {
                id: wheel
                objectName: "airlinesList"
                x: parent.frame
                y: parent.frame
                width: parent.width - 2 * parent.frame
                height: root.rowHeight * root.visibleRows
                visibleItemCount: root.visibleRows
                rowPadding: root.padding
                fontSize: root.fontSize
                model: root.airlines
                currentIndex: root.selectedIndex
                onCurrentIndexChanged: root.wheelMoved(currentIndex)
            }
            Rectangle {
                objectName: "selectionBand"
                x: parent.frame
                y: parent.frame + root.rowHeight * Math.floor(root.visibleRows / 2)
                width: wheel.width
                height: root.rowHeight
                color: "#335E8FD0"
                border.color: "#7F2A4F7F"
                border.width: 1
            }
        }
    }
}
