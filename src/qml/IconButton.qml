import QtQuick
import Quorvel as Q

Q.IconButton {
    id: root
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.click()

    ButtonSkin {
        objectName: "skin"
        anchors.fill: parent
        host: root
    }
}
