import QtQuick
import QtQuick.Controls

// The airline picker's wheel on its white ground: one bold, centred line per airline (the
// model's `name`), `rowPadding` clear at both sides, fading towards the wheel's edges.
Tumbler {
    id: wheel
    property real rowPadding: 0
    property real fontSize: 12
    wrap: false
    background: Rectangle {
        color: "#FFFFFF"
        border.color: "#000000"
        border.width: 1
    }
    delegate: Text {
        id: line
        required property var modelData
        required property int index
        // The wheel this line is in (a delegate cannot name the wheel by its id).
        readonly property AirlineWheel wheel: line.Tumbler.tumbler as AirlineWheel
        width: line.wheel ? line.wheel.width : 0
        leftPadding: line.wheel ? line.wheel.rowPadding : 0
        rightPadding: line.wheel ? line.wheel.rowPadding : 0
        text: line.modelData.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: line.wheel ? line.wheel.fontSize : 12
        font.bold: true
        color: "#1A1A1A"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: line.wheel ? 1.0 - Math.abs(line.Tumbler.displacement) / (line.wheel.visibleItemCount / 2 + 0.5) : 1
    }
}
