import QtQuick
import Quorvel as Q

// A bar with plain Cancel and Done buttons above the date spinner.
Q.DateSelector {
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
                anchors.verticalCenter: parent.verticalCenter
                styleName: "barButton"
                label: "Cancel"
                onClicked: root.cancelHandler()
            }
            IconButton {
                objectName: "doneButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                styleName: "barButton"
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
                displayMode: Q.DateSpinner.Date
            }
        }
    }
}
