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

            Repeater {
                model: [
                    { name: "address1", prompt: "Address line 1" },
                    { name: "address2", prompt: "Address line 2" },
                    { name: "city", prompt: "City" },
                    { name: "state", prompt: "State / Province" },
                    { name: "zip", prompt: "ZIP / Postal code" },
                    { name: "country", prompt: "Country" }
                ]
                CustomTextInput {
                    objectName: modelData.name
                    width: form.width
                    height: 34 * root.unit
                    promptText: modelData.prompt
                }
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
