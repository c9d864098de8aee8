import QtQuick
import Quorvel as Q

// The secondary button: a light face with a blue edge, a pale-blue highlight layer, a grey
// disabled layer, the heading-face label.
Q.SecondaryButtonSkin {
    id: skin
    objectName: "skin"

    Rectangle {
        objectName: "baseLayer"
        anchors.fill: parent
        radius: skin.height / 6
        border.color: "#004A91"
        border.width: 1
        gradient: Gradient {
            GradientStop { position: 0; color: "#3A8FDB" }
            GradientStop { position: 1; color: "#0B3D78" }
        }
    }
    Rectangle {
        objectName: "highlightLayer"
        anchors.fill: parent
        anchors.margins: 1
        visible: skin.highlightShown
        radius: skin.height / 6
        color: "#E3EEF9"
    }
    Rectangle {
        objectName: "disabledLayer"
        anchors.fill: parent
        anchors.margins: 1
        visible: skin.disabledLayerShown
        radius: skin.height / 6
        color: "#C9CED4"
    }
    Text {
        objectName: "labelDisplay"
        anchors.fill: parent
        anchors.leftMargin: skin.contentX
        anchors.rightMargin: skin.contentX
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: skin.label
        color: skin.labelColor
        font: skin.font
    }
}
