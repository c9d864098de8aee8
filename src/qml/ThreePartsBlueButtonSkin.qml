import QtQuick
import Quorvel as Q

Q.ThreePartsBlueButtonSkin {
    id: skin
    objectName: "skin"
    ThreePartsButtonSkinFace {
        anchors.fill: parent
        skin: skin
    }
}
