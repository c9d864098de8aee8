import QtQuick

// A fold-out caption: the caption and, at its left, the closed or open arrow. The arrow
// reacts to a click, the caption already to the press.
Item {
    id: toggle
    property string caption
    property bool open: false
    property url closedIcon
    property url openIcon
    property real unit: 1
    // The arrow reacts to the press as well.
    property bool arrowOnPress: false
    signal activated()

    height: 30 * unit

    Image {
        id: arrow
        objectName: "toggleArrow"
        anchors.verticalCenter: parent.verticalCenter
        width: 14 * toggle.unit
        height: 14 * toggle.unit
        source: toggle.open ? toggle.openIcon : toggle.closedIcon
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6 * toggle.unit
            onPressed: if (toggle.arrowOnPress) toggle.activated()
            onClicked: if (!toggle.arrowOnPress) toggle.activated()
        }
    }
    Text {
        objectName: "toggleCaption"
        anchors.left: arrow.right
        anchors.leftMargin: 6 * toggle.unit
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: toggle.caption
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#005EB8"
        font.pixelSize: 14 * toggle.unit
        font.bold: true
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6 * toggle.unit
            onPressed: toggle.activated()
        }
    }
}
