import QtQuick
import Quorvel as Q

// A bottom sheet: the Cancel and Done buttons on a dark bar, the date-and-time spinner below,
// no gap between them and none below.
Q.DateTimeSelector {
    id: root
    dateControl: spinner
    implicitHeight: buttonBar.height + spinnerGroup.height

    Item {
        width: root.width
        height: root.height

        Rectangle {
            id: buttonBar
            objectName: "buttonBar"
            width: root.width
            height: root.barHeight
            gradient: Gradient {
                GradientStop { position: 0; color: "#4A5866" }
                GradientStop { position: 1; color: "#1F2933" }
            }
            IconButton {
                objectName: "cancelButton"
                anchors.left: parent.left
                anchors.leftMargin: root.barPadding
                anchors.verticalCenter: parent.verticalCenter
                styleName: "blackButton"
                label: "Cancel"
                onClicked: root.cancelHandler()
            }
            IconButton {
                objectName: "doneButton"
                anchors.right: parent.right
                anchors.rightMargin: root.barPadding
                anchors.verticalCenter: parent.verticalCenter
                label: "Done"
                onClicked: root.doneHandler()
            }
        }
        Rectangle {
            id: spinnerGroup
            objectName: "spinnerGroup"
            y: buttonBar.height
            width: root.width
            height: spinner.height * root.spinnerScale
            color: "#2B3640"
            DateSpinner {
                id: spinner
                objectName: "dateControl"
                anchors.horizontalCenter: parent.horizontalCenter
                transformOrigin: Item.Top
                scale: root.spinnerScale
                displayMode: Q.DateSpinner.DateAndTime
            }
        }
    }
}
