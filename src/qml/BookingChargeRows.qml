import QtQuick

// Breakdown rows: the label with its rate at the left, the amount at the right and the dot
// leader between them, cut to the room that is left.
Column {
    id: rows
    property var model: []
    property real unit: 1
    property color color: "#333333"
    property bool bold: false

    Repeater {
        model: rows.model
        delegate: Item {
            required property var modelData
            width: rows.width
            height: label.implicitHeight + 2 * rows.unit

            Text {
                id: label
                objectName: "rowLabel"
                width: Math.min(implicitWidth, parent.width - amount.implicitWidth - 8 * rows.unit)
                text: modelData.rateDescr + modelData.rate_charge_attr
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: rows.color
                font.pixelSize: 12 * rows.unit
                font.bold: rows.bold
            }
            Text {
                objectName: "rowDots"
                anchors.left: label.right
                anchors.right: amount.left
                anchors.leftMargin: 2 * rows.unit
                anchors.rightMargin: 2 * rows.unit
                text: modelData.dotString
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
                text: modelData.rate_Charge
                textFormat: Text.PlainText
                color: rows.color
                font.pixelSize: 12 * rows.unit
                font.bold: rows.bold
            }
        }
    }
}
