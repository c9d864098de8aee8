import QtQuick
import Quorvel as Q

// The icon and label of a button skin, centred on this item side by side.
Item {
    id: content
    required property Q.ButtonSkin skin

    Row {
        anchors.centerIn: parent
        spacing: content.skin.iconGap
        Image {
            objectName: "icon"
            anchors.verticalCenter: parent.verticalCenter
            source: content.skin.iconSource
            width: content.skin.iconSize.width
            height: content.skin.iconSize.height
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: content.skin.label
            color: content.skin.labelColor
            font: content.skin.font
        }
    }
}
