import QtQuick

// One line of a charge breakdown: the label with its rate text at the left, the amount at
// the right edge and the dot leader between them. A label too long for the room left of the
// amount wraps (no leader then), and a line without an amount (the mileage sentence) is one
// wrapped text over the whole width.
Item {
    id: line
    // A row of the breakdown as a list model gives it (RateBreakdownRow::toVariantMap).
    property var entry: ({})
    property real unit: 1
    property color color: "#333333"
    readonly property bool plain: !line.entry.hasAmount

    height: Math.max(label.height, amount.height)

    Text {
        id: label
        objectName: "breakdownLabel"
        width: line.plain ? line.width : Math.min(implicitWidth, line.width - amount.implicitWidth - 10 * line.unit)
        text: line.entry.labelText || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: line.color
        font.pixelSize: 12 * line.unit
    }
    Text {
        objectName: "breakdownLeader"
        visible: !line.plain && label.lineCount === 1 && (line.entry.dotString || "").trim() !== ""
        anchors.left: label.right
        anchors.right: amount.left
        anchors.leftMargin: 3 * line.unit
        anchors.rightMargin: 3 * line.unit
        anchors.baseline: label.baseline
        clip: true
        // The leader fills the room between the two texts.
        text: (line.entry.dotString || "").repeat(4)
        textFormat: Text.PlainText
        color: "#9A9A9A"
        font.pixelSize: 12 * line.unit
    }
    Text {
        id: amount
        objectName: "breakdownAmount"
        visible: !line.plain
        anchors.right: parent.right
        text: line.entry.rate_Charge || ""
        textFormat: Text.PlainText
        color: line.color
        font.pixelSize: 12 * line.unit
        font.bold: true
    }
}
