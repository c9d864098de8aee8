import QtQuick
import Quorvel as Q

// The add-existing form: the action bar with the back button, the two fields and the send
// button, then the group of the current state.
Q.AddExistingReservationView {
    id: root
    confirmationNumber: numberField
    lastName: nameField

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.title
        backVisible: true
        onBack: root.goBack()
    }
    Column {
        id: form
        objectName: "form"
        anchors.top: bar.bottom
        anchors.topMargin: 14 * root.unit
        width: parent.width
        spacing: 8 * root.unit

        Text {
            objectName: "introLabel"
            width: parent.width
            wrapMode: Text.Wrap
            text: "Enter the confirmation number and the driver's last name of a reservation to keep it on this device."
            textFormat: Text.PlainText
            color: "#333333"
            font.pixelSize: 14 * root.unit
        }
        Text {
            text: "Confirmation number"
            textFormat: Text.PlainText
            color: "#0B3D78"
            font.pixelSize: 14 * root.unit
            font.bold: true
        }
        CustomTextInput {
            id: numberField
            objectName: "confirmationNumber"
            width: parent.width
            height: 36 * root.unit
            promptText: "e.g. K1234567"
            enabled: root.currentState === "default"
        }
        Text {
            text: "Last name"
            textFormat: Text.PlainText
            color: "#0B3D78"
            font.pixelSize: 14 * root.unit
            font.bold: true
        }
        CustomTextInput {
            id: nameField
            objectName: "lastName"
            width: parent.width
            height: 36 * root.unit
            promptText: "Driver's last name"
            enabled: root.currentState === "default"
        }
        Item { width: 1; height: 4 * root.unit }
        IconButton {
            objectName: "sendButton"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Add Reservation"
            enabled: root.currentState === "default"
            onClicked: root.onGoClicked()
        }
    }
    Column {
        id: stateGroup
        anchors.top: form.bottom
        anchors.topMargin: 18 * root.unit
        width: parent.width
        spacing: 10 * root.unit

        LocationsBusyIndicator {
            objectName: "busyIndicator"
            visible: root.currentState === "loading"
            anchors.horizontalCenter: parent.horizontalCenter
            unit: root.unit
            text: "Loading reservation…"
        }
        Text {
            objectName: "readyMessage"
            visible: root.currentState === "ready"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.readyMessage
            textFormat: Text.PlainText
            color: "#1B6E20"
            font.pixelSize: 15 * root.unit
            font.bold: true
        }
        IconButton {
            objectName: "readyButton"
            visible: root.currentState === "ready"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Back to My Reservations"
            onClicked: root.readyHandler()
        }
        Text {
            objectName: "errorMessage"
            visible: root.currentState === "error"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.errorMessage
            textFormat: Text.PlainText
            color: "#B00020"
            font.pixelSize: 15 * root.unit
            font.bold: true
        }
        IconButton {
            objectName: "tryAgainButton"
            visible: root.currentState === "error"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Try Again"
            styleName: "blackButton"
            onClicked: root.tryAgain()
        }
    }
}
