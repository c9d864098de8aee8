import QtQuick
import Quorvel as Q

// The home menu's button: the main-menu image as the base layer, its pressed image as the
// highlight layer, a shaded disabled layer, the heading-face label.
Q.MainMenuButtonSkin {
    id: skin
    objectName: "skin"

    Rectangle {
        objectName: "baseLayer"
        anchors.fill: parent
        radius: 6 * skin.height / 44
        color: "#0B3D78"
        BorderImage {
            anchors.fill: parent
            source: skin.baseImage
            border { left: 12; right: 12; top: 12; bottom: 12 }
        }
    }
    Rectangle {
        objectName: "highlightLayer"
        anchors.fill: parent
        visible: skin.highlightShown
        radius: 6 * skin.height / 44
        color: "#E3EEF9"
        BorderImage {
            anchors.fill: parent
            source: skin.shownHighlightImage
            border { left: 12; right: 12; top: 12; bottom: 12 }
        }
    }
    Rectangle {
        objectName: "disabledLayer"
        anchors.fill: parent
        visible: skin.disabledLayerShown
        radius: 6 * skin.height / 44
        color: "#B4BAC1"
        border.color: "#8E98A3"
        border.width: 1
    }
    Text {
        objectName: "labelDisplay"
        anchors.fill: parent
        anchors.leftMargin: skin.contentX
        anchors.rightMargin: skin.contentX
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A label wider than the button shrinks to fit ("Modify / Cancel Reservation" on a
        // phone); it is cut only below two thirds of its size.
        elide: Text.ElideRight
        text: skin.label
        color: skin.labelColor
        font: skin.labelFont
    }
}
