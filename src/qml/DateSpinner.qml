import QtQuick
import QtQuick.Controls as C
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
                height: modelData.spinner.rowHeight * modelData.spinner.visibleRows
                visibleItemCount: modelData.spinner.visibleRows
                font: modelData.spinner.font
                wrap: modelData.wraps
                model: modelData.items
                Component.onCompleted: modelData.attachWheel(wheel)
                onCurrentIndexChanged: modelData.wheelMoved(wheel.currentIndex, wheel.moving)
                onMovingChanged: modelData.wheelMoved(wheel.currentIndex, wheel.moving)
                // A row as high as the selection band (a row of the wheel) from the start, so
                // that the wheel places the value it holds in the band before its rows are laid
                // out.
                delegate: Item {
                    id: row
                    required property string modelData
                    required property int index
                    implicitWidth: label.implicitWidth
                    implicitHeight: row.C.Tumbler.tumbler.height / row.C.Tumbler.tumbler.visibleItemCount
                    opacity: 1.0 - Math.abs(row.C.Tumbler.displacement) / (row.C.Tumbler.tumbler.visibleItemCount / 2 + 0.5)
                    Text {
                        id: label
                        anchors.fill: parent
                        text: row.modelData
                        font: row.C.Tumbler.tumbler.font
                        color: "#1A1A1A"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
