import QtQuick

// Charge rows of the rate details: label, rate and dot leader at the left (the leader cut off
// where the amount begins), the amount at the right, in a fixed-width font. A label too long
// for the room left of the amount wraps (no leader then).
Column {
    id: rows
    property var model: []
    property real unit: 1
    property color textColor: "#222222"
    property bool bold: false
    width: parent ? parent.width : 0

    Repeater {
        model: rows.model
        Item {
            id: line
            required property var modelData
            // The column this delegate is made in (a Repeater puts its items into its parent).
            readonly property VehicleDetailsChargeRows owner: line.parent as VehicleDetailsChargeRows
            readonly property real unit: line.owner ? line.owner.unit : 1
            readonly property color textColor: line.owner ? line.owner.textColor : "#222222"
            readonly property bool bold: line.owner ? line.owner.bold : false
            width: line.owner ? line.owner.width : 0
            height: Math.max(amount.implicitHeight, label.height) + 2 * line.unit
            // A row without an amount (the mileage sentence) wraps instead of being cut.
            readonly property bool hasAmount: line.modelData.rate_Charge.length > 0
            Text {
                id: label
                objectName: "chargeLabel"
                width: line.hasAmount ? Math.min(implicitWidth, line.width - amount.implicitWidth - 4 * line.unit) : line.width
                wrapMode: Text.Wrap
                text: line.modelData.rateDescr + line.modelData.rate_charge_attr
                textFormat: Text.PlainText
                color: line.textColor
                font.family: "monospace"
                font.pixelSize: 11 * line.unit
                font.bold: line.bold
            }
            Text {
                objectName: "chargeLeader"
                visible: line.hasAmount && label.lineCount === 1
                anchors.left: label.right
                anchors.right: amount.left
                anchors.rightMargin: 4 * line.unit
                anchors.baseline: label.baseline
                clip: true
                text: line.modelData.dotString
                textFormat: Text.PlainText
                color: line.textColor
                font.family: "monospace"
                font.pixelSize: 11 * line.unit
                font.bold: line.bold
            }
            Text {
                id: amount
                objectName: "chargeAmount"
                anchors.right: parent.right
                text: line.modelData.rate_Charge
                textFormat: Text.PlainText
                color: line.textColor
                font.family: "monospace"
                font.pixelSize: 11 * line.unit
                font.bold: line.bold
            }
        }
    }
}
