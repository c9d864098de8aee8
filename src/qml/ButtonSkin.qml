import QtQuick
import Quorvel as Q

// The face of an icon button: the state's image stretched between its end slices, and the
// icon and label centred within the padding.
Q.ButtonSkin {
    id: skin

    BorderImage {
        objectName: "face"
        anchors.fill: parent
        source: skin.image
        border.left: skin.sliceLeft
        border.right: skin.sliceRight
    }
    Item {
        x: skin.contentX
        width: skin.contentWidth
        height: skin.height
        Row {
            anchors.centerIn: parent
            spacing: skin.iconGap
            Image {
                objectName: "icon"
                anchors.verticalCenter: parent.verticalCenter
                source: skin.iconSource
                width: skin.iconSize.width
                height: skin.iconSize.height
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                text: skin.label
                color: skin.labelColor
                font: skin.font
            }
        }
    }
}
