import QtQuick
import Quorvel as Q

// The back button's face: the state's back-button image with the white label over its body.
Q.BackImageButtonSkin {
    id: skin

    BorderImage {
        objectName: "face"
        anchors.fill: parent
        source: skin.image
        border.left: skin.sliceLeft
        border.right: skin.sliceRight
    }
    Text {
        objectName: "label"
        x: skin.contentX
        width: skin.contentWidth
        height: skin.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: skin.label
        color: skin.labelColor
        font: skin.font
    }
}
