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
            readonly property bool hasAmount: row.modelData.hasAmount
            width: column.width
            height: row.hasAmount ? Math.max(label.height, amount.height) : sentence.height

            Text {
                id: sentence
                objectName: "breakdownSentence"
                visible: !row.hasAmount
                width: parent.width
                text: row.modelData.rateDescr
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: column.textColor
                font.pixelSize: 12 * column.unit
                font.italic: true
            }
            Text {
                id: label
                objectName: "breakdownLabel"
                visible: row.hasAmount
                width: Math.min(implicitWidth, parent.width - amount.width - 12 * column.unit)
                text: row.modelData.labelText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: column.textColor
                font.pixelSize: 12 * column.unit
                font.bold: column.bold
            }
            Text {
                objectName: "breakdownLeader"
                visible: row.hasAmount && label.lineCount === 1
                anchors.left: label.right
                anchors.leftMargin: 2 * column.unit
                anchors.right: amount.left
                anchors.rightMargin: 2 * column.unit
                anchors.baseline: label.baseline
                clip: true
                text: row.modelData.dotString
                textFormat: Text.PlainText
                color: "#9A9A9A"
                font.pixelSize: 12 * column.unit
            }
            Text {
                id: amount
                objectName: "breakdownAmount"
                visible: row.hasAmount
                anchors.right: parent.right
                text: row.modelData.rate_Charge
                textFormat: Text.PlainText
                color: column.textColor
                font.pixelSize: 12 * column.unit
                font.bold: column.bold
            }
        }
    }
}
