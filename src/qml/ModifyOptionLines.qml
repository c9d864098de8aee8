import QtQuick

// The option lines of the modify screen's options group: one wrapped line per text of
// `lines`, in the screen's line style.
Column {
    id: group
    property real unit: 1
    property var lines: []
    spacing: 2 * group.unit

    Repeater {
        model: group.lines
        Text {
            id: line
            required property string modelData
            // The group this line is made in (a Repeater puts its lines into its parent).
            readonly property ModifyOptionLines group: line.parent as ModifyOptionLines
            objectName: "optionLine"
            width: line.group ? line.group.width : 0
            text: line.modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#222222"
            font.pixelSize: 13 * (line.group ? line.group.unit : 1)
        }
    }
}
