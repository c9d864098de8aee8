import QtQuick

// One part of the reservation that can be changed: a heading with a "Change" link, the
// part's lines, and a button with the same action as the link.
Rectangle {
    id: group
    property string title
    property string buttonLabel
    property string linkName
    property string buttonName
    property bool enabled: true
    property real unit: 1
    property string iconRight
    default property alias lines: body.data
    signal modify()

    height: column.height + 16 * unit
    color: "#FFFFFF"
    border.color: "#D5DCE4"
    radius: 4 * unit

    Column {
        id: column
        x: 10 * group.unit
        y: 8 * group.unit
        width: parent.width - 20 * group.unit
        spacing: 6 * group.unit

        Item {
            width: parent.width
            height: Math.max(heading.height, link.height)
            Text {
                id: heading
                anchors.left: parent.left
                anchors.right: link.left
                anchors.verticalCenter: parent.verticalCenter
                text: group.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#0B3D78"
                font.pixelSize: 14 * group.unit
                font.bold: true
            }
            Row {
                id: link
                objectName: group.linkName
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2 * group.unit
                opacity: group.enabled ? 1 : 0.4
                height: 28 * group.unit
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Change"
                    color: "#005EB8"
                    font.pixelSize: 13 * group.unit
                    font.underline: true
                }
                Image { anchors.verticalCenter: parent.verticalCenter; source: group.iconRight }
                TapHandler {
                    enabled: group.enabled
                    onTapped: group.modify()
                }
            }
        }
        Column {
            id: body
            width: parent.width
            spacing: 3 * group.unit
        }
        IconButton {
            objectName: group.buttonName
            width: parent.width
            label: group.buttonLabel
            enabled: group.enabled
            onClicked: group.modify()
        }
    }
}
