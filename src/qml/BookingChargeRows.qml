import QtQuick

// Breakdown rows: the label with its rate at the left, the amount at the right and the dot
// leader between them, cut to the room that is left. A label too long for the room left of
// the amount wraps (no leader then).
Column {
    id: rows
    property var model: []
    property real unit: 1
    property color color: "#333333"
    property bool bold: false

    Repeater {
        model: rows.model
        delegate: Item {
            id: row
            required property var modelData
            width: rows.width
            height: label.height + 2 * rows.unit

            Text {
                id: label
                objectName: "rowLabel"
                width: Math.min(implicitWidth, parent.width - amount.implicitWidth - 8 * rows.unit)
                text: row.modelData.rateDescr + row.modelData.rate_charge_attr
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: rows.color
                font.pixelSize: 12 * rows.unit
                font.bold: rows.bold
            }
            Text {
                objectName: "rowDots"
                visible: label.lineCount === 1
                anchors.left: label.right
                anchors.right: amount.left
                anchors.leftMargin: 2 * rows.unit
                anchors.rightMargin: 2 * rows.unit
                text: row.modelData.dotString
                textFormat: Text.PlainText
                clip: true
                horizontalAlignment: Text.AlignRight
                color: "#9AA4AE"
                font.pixelSize: 12 * rows.unit
            }
            Text {
                id: amount
                objectName: "rowAmount"
                anchors.right: parent.right
                text: row.modelData.rate_Charge
                textFormat: Text.PlainText
                color: rows.color
                font.pixelSize: 12 * rows.unit
                font.bold: rows.bold
            }
        }
    }
}
