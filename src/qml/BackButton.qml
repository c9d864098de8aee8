import QtQuick
import Quorvel as Q

Q.BackButton {
    id: root
    objectName: "backButton"
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.click()

    BackImageButtonSkin {
        objectName: "skin"
        anchors.fill: parent
        host: root
    }
}
