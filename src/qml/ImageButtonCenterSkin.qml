import QtQuick
import Quorvel as Q

// The state's image at its own size in the middle of the button, and the icon and label
// centred over it.
Q.ImageButtonCenterSkin {
    id: skin
    objectName: "skin"

    Image {
        objectName: "face"
        anchors.centerIn: parent
        source: skin.image
        width: skin.imageSize.width
        height: skin.imageSize.height
    }
    ButtonSkinContent {
        skin: skin
        anchors.fill: parent
    }
}
