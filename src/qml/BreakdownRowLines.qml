import QtQuick

// Breakdown lines (BreakdownRowLine) one under the other, one per row of `rows`, in the
// group's unit and colour.
Column {
    id: group
    property real unit: 1
    property var rows: []
    property color color: "#333333"

    Repeater {
        model: group.rows
        BreakdownRowLine {
            id: line
            required property var modelData
            // The group this line is made in (a Repeater puts its lines into its parent).
            readonly property BreakdownRowLines group: line.parent as BreakdownRowLines
            width: line.group ? line.group.width : 0
            unit: line.group ? line.group.unit : 1
            color: line.group ? line.group.color : "#333333"
            entry: line.modelData
        }
    }
}
