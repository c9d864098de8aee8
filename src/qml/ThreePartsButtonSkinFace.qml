import QtQuick
import Quorvel as Q

// A three-part button face: the front image at the left end, the middle image repeated
// between the ends, the back image at the right end, the label centred within the padding.
Item {
    id: face
    required property Q.ThreePartsButtonSkin skin

    Image {
        objectName: "leftPart"
        width: face.skin.leftWidth
        height: face.height
        source: face.skin.leftImage
    }
    Image {
        objectName: "middlePart"
        x: face.skin.leftWidth
        width: Math.max(0, face.width - face.skin.leftWidth - face.skin.rightWidth)
        height: face.height
        source: face.skin.middleImage
        fillMode: Image.TileHorizontally
        horizontalAlignment: Image.AlignLeft
    }
    Image {
        objectName: "rightPart"
        x: face.width - face.skin.rightWidth
        width: face.skin.rightWidth
        height: face.height
        source: face.skin.rightImage
    }
    Text {
        objectName: "label"
        x: face.skin.contentX
        width: face.skin.contentWidth
        height: face.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: face.skin.label
        color: face.skin.labelColor
        font: face.skin.font
    }
}
