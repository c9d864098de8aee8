import QtQuick
import Quorvel as Q

// The banner's picture stretched over the control, and the caption above it where the skin
// lays it out.
Q.ButtonImageSkin {
    id: skin
    objectName: "skin"

    Item {
        objectName: "imageGroup"
        anchors.fill: parent
        Image {
            objectName: "image"
            anchors.fill: parent
            source: skin.image
        }
        Text {
            objectName: "stylableLabel"
            x: skin.labelRect.x
            y: skin.labelRect.y
            width: skin.labelRect.width
            height: skin.labelRect.height
            text: skin.label
            color: skin.labelColor
            font: skin.font
        }
    }
}
