import QtQuick

// The rows of one breakdown section: the label and its rate text at the left, the dot leader
// filling the space up to the amount at the right. A label too long for the room left of the
// amount wraps (no leader then); a row without an amount (the mileage sentence) wraps over
// the whole width.
Column {
    id: column
    property var rows: []
    property real unit: 1
    property bool bold: false
    property color textColor: "#333333"

    Repeater {
        model: column.rows
        Item {
            id: row
            required property var modelData
            // The column this delegate is made in (a Repeater puts its items into its parent).
            readonly property ChargeRowsColumn owner: row.parent as ChargeRowsColumn
            readonly property real unit: row.owner ? row.owner.unit : 1
            readonly property color textColor: row.owner ? row.owner.textColor : "#333333"
            readonly property bool bold: row.owner ? row.owner.bold : false
            readonly property bool hasAmount: row.modelData.hasAmount
            width: row.owner ? row.owner.width : 0
            height: row.hasAmount ? Math.max(label.height, amount.height) : sentence.height

            Text {
                id: sentence
                objectName: "breakdownSentence"
                visible: !row.hasAmount
                width: parent.width
                text: row.modelData.rateDescr
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: row.textColor
                font.pixelSize: 12 * row.unit
                font.italic: true
            }
            Text {
                id: label
                objectName: "breakdownLabel"
                visible: row.hasAmount
                width: Math.min(implicitWidth, parent.width - amount.width - 12 * row.unit)
                text: row.modelData.labelText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: row.textColor
                font.pixelSize: 12 * row.unit
                font.bold: row.bold
            }
            Text {
                objectName: "breakdownLeader"
                visible: row.hasAmount && label.lineCount === 1
                anchors.left: label.right
                anchors.leftMargin: 2 * row.unit
                anchors.right: amount.left
                anchors.rightMargin: 2 * row.unit
                anchors.baseline: label.baseline
                clip: true
                text: row.modelData.dotString
                textFormat: Text.PlainText
                color: "#9A9A9A"
                font.pixelSize: 12 * row.unit
            }
            Text {
                id: amount
                objectName: "breakdownAmount"
                visible: row.hasAmount
                anchors.right: parent.right
                text: row.modelData.rate_Charge
                textFormat: Text.PlainText
                color: row.textColor
                font.pixelSize: 12 * row.unit
                font.bold: row.bold
            }
        }
    }
}
