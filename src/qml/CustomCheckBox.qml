import QtQuick
import Quorvel as Q

Q.CustomCheckBox {
    id: root
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.ignored: !root.visible
    Accessible.onPressAction: root.click()
    Accessible.onToggleAction: root.click()

    WhiteCheckBoxSkin {
        objectName: "skin"
        anchors.fill: parent
        host: root
    }
}
