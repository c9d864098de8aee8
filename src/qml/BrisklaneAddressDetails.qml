import QtQuick
import Quorvel as Q

Q.BrisklaneAddressDetails {
    id: root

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
    Image {
        id: header
        objectName: "buttonGroup"
        anchors.top: bar.bottom
        x: -root.contentGroup.x
        width: root.width
        height: 36 * root.unit
        source: root.titleBackground
        Text {
            anchors.fill: parent
            anchors.leftMargin: 16 * root.unit
            verticalAlignment: Text.AlignVCenter
            text: "YOUR ADDRESS"
            color: "#FFFFFF"
            font.pixelSize: 16 * root.unit
            font.bold: true
        }
    }
    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: form.height + 24 * root.unit
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            x: 12 * root.unit
            y: 12 * root.unit
            width: scroller.width - 24 * root.unit
            spacing: 8 * root.unit

            CustomTextInput {
                objectName: "address1"
                width: form.width
                height: 34 * root.unit
                promptText: "Address line 1"
            }
            CustomTextInput {
                objectName: "address2"
                width: form.width
                height: 34 * root.unit
                promptText: "Address line 2"
            }
            CustomTextInput {
                objectName: "city"
                width: form.width
                height: 34 * root.unit
                promptText: "City"
            }
            CustomTextInput {
                objectName: "state"
                width: form.width
                height: 34 * root.unit
                promptText: "State / Province"
            }
            CustomTextInput {
                objectName: "zip"
                width: form.width
                height: 34 * root.unit
                promptText: "ZIP / Postal code"
            }
            CustomTextInput {
                objectName: "country"
                width: form.width
                height: 34 * root.unit
                promptText: "Country"
            }
            IconButton {
                objectName: "submitButton"
                width: parent.width
                label: "Check In"
                onClicked: root.submit()
            }
        }
    }
}
