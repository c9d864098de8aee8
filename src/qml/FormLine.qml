import QtQuick

// A tappable line of a form showing a value (a location, a date) in a white frame, with an
// icon button at its right; `activated` is sent on a press of the line or a click of the button.
Item {
    id: line
    property string text
    property string buttonStyle: "locationButton"
    property real unit: 1
    property bool pressOpens: false
    signal activated()

    implicitHeight: 30 * unit
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: frame
        objectName: "lineFrame"
        anchors.left: parent.left
        anchors.right: button.left
        anchors.rightMargin: 6 * line.unit
        height: parent.height
        radius: 3 * line.unit
        color: "#FFFFFF"
        border.color: "#9A9A9A"
        border.width: 1
        Text {
            objectName: "lineText"
            anchors.fill: parent
            anchors.leftMargin: 8 * line.unit
            anchors.rightMargin: 8 * line.unit
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: line.text
            textFormat: Text.PlainText
            color: "#000000"
            font.pixelSize: 14 * line.unit
        }
        MouseArea {
            objectName: "lineArea"
            anchors.fill: parent
            enabled: line.enabled
            onPressed: if (line.pressOpens) line.activated()
            onClicked: if (!line.pressOpens) line.activated()
        }
    }
    IconButton {
        id: button
        objectName: line.objectName + "Button"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: line.enabled
        styleName: line.buttonStyle
        onClicked: line.activated()
    }
}
