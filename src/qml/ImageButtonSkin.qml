import QtQuick
import Quorvel as Q

// The state's image stretched between its end slices over the button, and the icon and label
// centred within the padding.
Q.ImageButtonSkin {
    id: skin
    objectName: "skin"

    BorderImage {
        objectName: "face"
        anchors.fill: parent
        source: skin.image
        border.left: skin.sliceLeft
        border.right: skin.sliceRight
    }
    ButtonSkinContent {
        skin: skin
        x: skin.contentX
        width: skin.contentWidth
        height: skin.height
    }
}
