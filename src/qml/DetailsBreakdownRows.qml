import QtQuick

// The rows of one breakdown section: the label with its rate text at the left, the amount at
// the right edge and the row's dot leader between them, cut to the room there is, so that
// every amount lines up at the right whatever the screen's width. A free sentence (the
// mileage row) wraps instead.
Column {
    id: section
    property real unit: 1
    property var rows: []
    property bool bold: false
    property bool wrap: false
    width: parent ? parent.width : 0

    Repeater {
        model: section.rows
        Item {
            id: line
            required property var modelData
            // The section this row is made in (a Repeater puts its rows into its parent).
            readonly property DetailsBreakdownRows section: line.parent as DetailsBreakdownRows
            readonly property real unit: line.section ? line.section.unit : 1
            readonly property bool bold: line.section ? line.section.bold : false
            readonly property bool wrap: line.section ? line.section.wrap : false
            objectName: "breakdownRow"
            readonly property string label: modelData.rateDescr + modelData.rate_charge_attr
            width: line.section ? line.section.width : 0
            height: line.wrap ? sentence.implicitHeight : amount.implicitHeight

            Text {
                id: sentence
                visible: line.wrap
                width: parent.width
                wrapMode: Text.Wrap
                text: line.label
                textFormat: Text.PlainText
                color: "#1A1A1A"
                font.pixelSize: 11 * line.unit
            }
            Text {
                id: amount
                objectName: "amount"
                visible: !line.wrap
                anchors.right: parent.right
                text: line.modelData.rate_Charge
                textFormat: Text.PlainText
                color: "#1A1A1A"
                font.pixelSize: 11 * line.unit
                font.bold: line.bold
            }
            Text {
                id: labelText
                objectName: "label"
                visible: !line.wrap
                width: Math.min(implicitWidth, amount.x - 4 * line.unit)
                elide: Text.ElideRight
                text: line.label
                textFormat: Text.PlainText
                color: "#1A1A1A"
                font.pixelSize: 11 * line.unit
                font.bold: line.bold
            }
            Text {
                objectName: "leader"
                visible: !line.wrap && width > 0
                x: labelText.x + labelText.width + 2 * line.unit
                width: Math.max(0, amount.x - x - 2 * line.unit)
                clip: true
                horizontalAlignment: Text.AlignRight
                text: line.modelData.dotString
                textFormat: Text.PlainText
                color: "#8A96A3"
                font.pixelSize: 11 * line.unit
            }
        }
    }
}
