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
            // The column this delegate is made in (a Repeater puts its items into its parent).
            readonly property BookingChargeRows owner: row.parent as BookingChargeRows
            readonly property real unit: row.owner ? row.owner.unit : 1
            readonly property color color: row.owner ? row.owner.color : "#333333"
            readonly property bool bold: row.owner ? row.owner.bold : false
            width: row.owner ? row.owner.width : 0
            height: label.height + 2 * row.unit

            Text {
                id: label
                objectName: "rowLabel"
                width: Math.min(implicitWidth, parent.width - amount.implicitWidth - 8 * row.unit)
                text: row.modelData.rateDescr + row.modelData.rate_charge_attr
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: row.color
                font.pixelSize: 12 * row.unit
                font.bold: row.bold
            }
            Text {
                objectName: "rowDots"
                visible: label.lineCount === 1
                anchors.left: label.right
                anchors.right: amount.left
                anchors.leftMargin: 2 * row.unit
                anchors.rightMargin: 2 * row.unit
                text: row.modelData.dotString
                textFormat: Text.PlainText
                clip: true
                horizontalAlignment: Text.AlignRight
                color: "#9AA4AE"
                font.pixelSize: 12 * row.unit
            }
            Text {
                id: amount
                objectName: "rowAmount"
                anchors.right: parent.right
                text: row.modelData.rate_Charge
                textFormat: Text.PlainText
                color: row.color
                font.pixelSize: 12 * row.unit
                font.bold: row.bold
            }
        }
    }
}
