import QtQuick
import Quorvel as Q

// A title banner: the picture stretched over the control, the caption where the class puts it.
Q.ImageButton {
    id: root

    Image {
        objectName: "image"
        anchors.fill: parent
        source: root.source
    }
    Text {
        objectName: "stylableLabel"
        x: root.labelX
        y: root.labelY
        width: root.labelWidth
        height: root.labelHeight
        text: root.label
        color: root.labelColor
        font: root.font
    }
}
