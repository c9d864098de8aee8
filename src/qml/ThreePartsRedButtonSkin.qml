import QtQuick
import Quorvel as Q

Q.ThreePartsRedButtonSkin {
    id: skin
    objectName: "skin"
    ThreePartsButtonSkinFace {
        anchors.fill: parent
        skin: skin
    }
}
