import QtQuick
import QtQuick.Controls
import Quorvel as Q

// The wheels side by side in a rounded metal frame, with the band that marks the chosen row.
Q.DateSpinner {
    id: root

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: root.frameWidth
        border.color: "#1E2A36"
        border.width: 1
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#58687B" }
            GradientStop { position: 0.5; color: "#CED9DA" }
            GradientStop { position: 1.0; color: "#64747A" }
        }
    }
    Row {
        x: root.frameWidth
        y: root.frameWidth
        Repeater {
            model: root.columns
            delegate: Tumbler {
                id: wheel
                required property Q.DateSpinnerColumn modelData
                objectName: "wheel_" + modelData.name
                width: modelData.width
                height: root.rowHeight * root.visibleRows
                visibleItemCount: root.visibleRows
                wrap: modelData.wraps
                model: modelData.items
                Component.onCompleted: modelData.attachWheel(wheel)
                onCurrentIndexChanged: modelData.wheelMoved(wheel.currentIndex, wheel.moving)
                onMovingChanged: modelData.wheelMoved(wheel.currentIndex, wheel.moving)
                background: Rectangle {
                    color: "#FFFFFF"
                    border.color: "#000000"
                    border.width: 1
                }
                delegate: Text {
                    required property string modelData
                    required property int index
                    text: modelData
                    font: root.font
                    color: "#1A1A1A"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (root.visibleRows / 2 + 0.5)
                }
            }
        }
    }
    Rectangle {
        objectName: "selectionBand"
        x: 0
        y: root.frameWidth + root.rowHeight * 2
        width: root.width
        height: root.rowHeight
        color: "#335E8FD0"
        border.color: "#7F2A4F7F"
        border.width: 1
    }
}
