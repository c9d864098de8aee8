import QtQuick
import Quorvel as Q

Q.SearchFormStandInView {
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
    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 16 * root.unit
        x: 12 * root.unit
        width: parent.width - 24 * root.unit
        spacing: 8 * root.unit

        Text {
            objectName: "pickupLocationLabel"
            width: parent.width
            text: root.pickupText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16 * root.unit
        }
        Text {
            objectName: "promoCodeLabel"
            visible: text !== ""
            width: parent.width
            text: root.promoText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16 * root.unit
        }
    }
}
