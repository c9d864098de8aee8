import QtQuick

// A square box with a tick, and its caption at the right; a tap anywhere on it sends
// `clicked` (the screen keeps the state and flips it).
Item {
    id: box
    property bool checked: false
    property string label
    property real unit: 1
    signal clicked()

    implicitWidth: label === "" ? mark.width : mark.width + 8 * unit + caption.implicitWidth
    implicitHeight: Math.max(mark.height, caption.implicitHeight)
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: mark
        objectName: "tickMark"
        anchors.verticalCenter: parent.verticalCenter
        width: 22 * box.unit
        height: width
        radius: 3 * box.unit
        color: "#FFFFFF"
        border.color: box.checked ? "#005EB8" : "#9A9A9A"
        border.width: Math.max(1, 1.5 * box.unit)
        // The tick: a short and a long bar meeting at the bottom.
        Item {
            objectName: "tick"
            anchors.fill: parent
            visible: box.checked
            Rectangle {
                x: parent.width * 0.18
                y: parent.height * 0.50 - height / 2
                width: parent.width * 0.32
                height: 3 * box.unit
                radius: height / 2
                color: "#005EB8"
                transformOrigin: Item.Left
                rotation: 45
            }
            Rectangle {
                x: parent.width * 0.38
                y: parent.height * 0.74 - height / 2
                width: parent.width * 0.58
                height: 3 * box.unit
                radius: height / 2
                color: "#005EB8"
                transformOrigin: Item.Left
                rotation: -52
            }
        }
    }
    Text {
        id: caption
        objectName: "tickLabel"
        anchors.left: mark.right
        anchors.leftMargin: 8 * box.unit
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: box.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#222222"
        font.pixelSize: 14 * box.unit
    }
    TapHandler { onTapped: box.clicked() }
}
