import QtQuick

// A fold-out toggle of the vehicle details: its icon (right-pointing closed, down-pointing
// open) and caption; `pressed` fires on mouse down and the press goes no further.
Item {
    id: toggle
    property string caption
    property bool open: false
    property string closedIcon
    property string openIcon
    property real unit: 1
    property color color: "#005EB8"
    property alias label: text
    signal pressed()

    implicitWidth: icon.width + 6 * unit + text.implicitWidth
    implicitHeight: Math.max(28 * unit, text.implicitHeight)

    Image {
        id: icon
        objectName: "toggleIcon"
        anchors.verticalCenter: parent.verticalCenter
        width: 12 * toggle.unit
        height: 12 * toggle.unit
        source: toggle.open ? toggle.openIcon : toggle.closedIcon
    }
    Text {
        id: text
        anchors.left: icon.right
        anchors.leftMargin: 6 * toggle.unit
        anchors.verticalCenter: parent.verticalCenter
        text: toggle.caption
        textFormat: Text.PlainText
        color: toggle.color
        font.pixelSize: 15 * toggle.unit
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onPressed: toggle.pressed()
    }
}
