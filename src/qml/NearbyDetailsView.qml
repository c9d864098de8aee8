import QtQuick
import Quorvel as Q

Q.NearbyDetailsView {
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
    ImageButton {
        id: header
        objectName: "header"
        anchors.top: bar.bottom
        width: parent.width
        label: root.headerText
    }
    Column {
        id: details
        anchors.top: header.bottom
        anchors.topMargin: 14 * root.unit
        x: 12 * root.unit
        width: parent.width - 24 * root.unit
        spacing: 8 * root.unit

        Text {
            objectName: "lblTitle"
            width: parent.width
            text: root.locationName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#0B3D78"
            font.pixelSize: 18 * root.unit
            font.bold: true
        }
        Text {
            objectName: "lblAddress"
            width: parent.width
            text: root.address
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#222222"
            font.pixelSize: 15 * root.unit
            lineHeight: 1.15
        }
        Text {
            objectName: "lblPhone"
            text: root.phone
            textFormat: Text.PlainText
            color: "#005EB8"
            font.pixelSize: 16 * root.unit
            font.bold: true
            font.underline: true
            height: Math.max(implicitHeight, 32 * root.unit)
            verticalAlignment: Text.AlignVCenter
            TapHandler { onTapped: root.dial() }
        }
    }
    Row {
        anchors.top: details.bottom
        anchors.topMargin: 20 * root.unit
        x: details.x
        spacing: 10 * root.unit

        IconButton {
            objectName: "btnDirections"
            width: (details.width - parent.spacing) / 2
            label: "Directions"
            onClicked: root.showDirections()
        }
        IconButton {
            objectName: "btnReserveNow"
            width: (details.width - parent.spacing) / 2
            label: "Reserve Now"
            onClicked: root.reserve()
        }
    }
}
