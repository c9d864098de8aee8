import QtQuick
import Quorvel as Q

Q.ThreePartsGreenButtonSkin {
    id: skin
    objectName: "skin"
    ThreePartsButtonSkinFace {
        anchors.fill: parent
        skin: skin
    }
}
