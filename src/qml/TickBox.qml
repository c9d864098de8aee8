import QtQuick

// A square box with a tick, and its caption at the right; a tap anywhere on it sends
// `clicked` (the screen keeps the state and flips it).
Item {
    id: box
    property bool checked: false
    property string label
    property real unit: 1
    signal clicked()

    implicitWidth: mark.width + 8 * unit + caption.implicitWidth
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
        Canvas {
            objectName: "tick"
            anchors.fill: parent
            visible: box.checked
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                ctx.strokeStyle = "#005EB8";
                ctx.lineWidth = 3 * box.unit;
                ctx.lineCap = "round";
                ctx.lineJoin = "round";
                ctx.beginPath();
                ctx.moveTo(width * 0.22, height * 0.52);
                ctx.lineTo(width * 0.42, height * 0.72);
                ctx.lineTo(width * 0.78, height * 0.28);
                ctx.stroke();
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
