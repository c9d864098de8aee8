import QtQuick
import Quorvel as Q

// The box (nine layers and the check mark) at the left, the label beside it.
Q.WhiteCheckBoxSkin {
    id: skin
    opacity: skin.skinOpacity

    Item {
        id: box
        objectName: "box"
        width: skin.boxSize
        height: skin.boxSize
        anchors.verticalCenter: parent.verticalCenter
        readonly property real u: skin.boxSize / 20

        Rectangle {
            objectName: "outerLayer"
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: skin.outerTop }
                GradientStop { position: 1; color: skin.outerBottom }
            }
        }
        Rectangle {
            objectName: "face"
            anchors.fill: parent
            anchors.margins: 1 * box.u
            gradient: Gradient {
                GradientStop { position: 0; color: skin.faceTop }
                GradientStop { position: 1; color: skin.faceBottom }
            }
        }
        Rectangle {
            objectName: "faceHighlight"
            x: 2 * box.u
            y: 2 * box.u
            width: parent.width - 4 * box.u
            height: (parent.height - 4 * box.u) / 2
            color: skin.faceHighlight
        }
        Rectangle {
            objectName: "innerHighlight"
            visible: skin.innerHighlightVisible
            anchors.fill: parent
            anchors.margins: 2 * box.u
            gradient: Gradient {
                GradientStop { position: 0; color: skin.innerHighlightTop }
                GradientStop { position: 1; color: skin.innerHighlightBottom }
            }
        }
        Item {
            objectName: "shadeStrips"
            visible: skin.shadeStripsVisible
            anchors.fill: parent
            Rectangle { x: 2 * box.u; y: 2 * box.u; width: parent.width - 4 * box.u; height: 1 * box.u; color: "#33000000" }
            Rectangle { x: 2 * box.u; y: 3 * box.u; width: parent.width - 4 * box.u; height: 1 * box.u; color: "#14000000" }
            Rectangle { x: 2 * box.u; y: 2 * box.u; width: 1 * box.u; height: parent.height - 4 * box.u; color: "#1F000000" }
            Rectangle { x: parent.width - 3 * box.u; y: 2 * box.u; width: 1 * box.u; height: parent.height - 4 * box.u; color: "#0D000000" }
        }
        // The border: its top edge in the first stop, its bottom edge in the second and the
        // sides running from one to the other.
        Item {
            id: frame
            objectName: "border"
            anchors.fill: parent
            readonly property real w: Math.max(1, Math.round(box.u))
            Rectangle { width: parent.width; height: frame.w; color: skin.borderTop }
            Rectangle { y: parent.height - frame.w; width: parent.width; height: frame.w; color: skin.borderBottom }
            Rectangle {
                width: frame.w
                height: parent.height
                gradient: Gradient {
                    GradientStop { position: 0; color: skin.borderTop }
                    GradientStop { position: 1; color: skin.borderBottom }
                }
            }
            Rectangle {
                x: parent.width - frame.w
                width: frame.w
                height: parent.height
                gradient: Gradient {
                    GradientStop { position: 0; color: skin.borderTop }
                    GradientStop { position: 1; color: skin.borderBottom }
                }
            }
        }
        Q.CheckMarkPath {
            objectName: "check"
            visible: skin.checkVisible
            anchors.fill: parent
            anchors.margins: 1 * box.u
            fill: skin.checkMarkFill
        }
    }
    Text {
        objectName: "labelDisplay"
        visible: text.length > 0
        anchors.left: box.right
        anchors.leftMargin: skin.labelGap
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: skin.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: skin.labelColor
        font.pixelSize: skin.labelPixelSize
    }
}
