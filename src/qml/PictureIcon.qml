import QtQuick
import Quorvel as Q

Q.PictureIcon {
    id: root

    Image {
        objectName: "iconDisplay"
        source: root.icon
        width: root.implicitWidth
        height: root.implicitHeight
    }
    Text {
        objectName: "leftLabel"
        x: root.leftLabelPosition.x
        y: root.leftLabelPosition.y
        text: root.leftLabel
        font: root.font
        color: "#333333"
    }
    Text {
        objectName: "rightLabel"
        x: root.rightLabelPosition.x
        y: root.rightLabelPosition.y
        text: root.rightLabel
        font: root.font
        color: "#333333"
    }
}
