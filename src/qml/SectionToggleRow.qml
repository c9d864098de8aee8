import QtQuick

// A fold-out row: its caption and an arrow, right while closed and down while open. A press
// on the caption or a tap on the arrow (a press where arrowOnPress is set) asks the screen to toggle the section.
Rectangle {
    id: toggleRow
    property string caption
    property bool open: false
    property real unit: 1
    property string iconRight
    property string iconDown
    property string labelName
    property string arrowName
    // The rate details' arrow acts when the touch begins, the others when it ends on them.
    property bool arrowOnPress: false
    signal labelPressed()
    signal arrowTapped()

    height: 40 * unit
    color: open ? "#E8F0F9" : "#F4F6F8"
    border.color: "#D5DCE4"
    border.width: 1

    Text {
        objectName: toggleRow.labelName
        anchors.left: parent.left
        anchors.leftMargin: 10 * toggleRow.unit
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        text: toggleRow.caption
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#0B3D78"
        font.pixelSize: 14 * toggleRow.unit
        font.bold: true
        MouseArea {
            anchors.fill: parent
            onPressed: toggleRow.labelPressed()
        }
    }
    Item {
        id: arrow
        objectName: toggleRow.arrowName
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: height
        Image {
            objectName: toggleRow.arrowName + "Image"
            anchors.centerIn: parent
            source: toggleRow.open ? toggleRow.iconDown : toggleRow.iconRight
        }
        MouseArea {
            anchors.fill: parent
            onPressed: if (toggleRow.arrowOnPress) toggleRow.arrowTapped()
            onClicked: if (!toggleRow.arrowOnPress) toggleRow.arrowTapped()
        }
    }
}
