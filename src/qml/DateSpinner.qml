import QtQuick
import QtQuick.Controls
import Quorvel as Q

// The wheels side by side in the spinner frame, each a spinner list.
Q.DateSpinner {
    id: root

    SpinnerListContainer {
        objectName: "frame"
        anchors.fill: parent
        Repeater {
            model: root.columns
            delegate: SpinnerList {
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
}
