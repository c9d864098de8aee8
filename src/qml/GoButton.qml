import QtQuick
import Quorvel as Q

Q.GoButton {
    id: root

    Image {
        objectName: "iconDisplay"
        source: root.icon
        width: root.implicitWidth
        height: root.implicitHeight
    }
    Text {
        objectName: "labelDisplay"
        x: root.labelPosition.x
        y: root.labelPosition.y
        text: root.label
        font: root.font
        color: "#333333"
    }
}
