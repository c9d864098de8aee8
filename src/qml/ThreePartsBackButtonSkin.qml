import QtQuick
import Quorvel as Q

Q.ThreePartsBackButtonSkin {
    id: skin
    objectName: "skin"
    ThreePartsButtonSkinFace {
        anchors.fill: parent
        skin: skin
    }
}
