import QtQuick

// A check box with its label beside it; the label wraps and a tap on it ticks the box too.
Item {
    id: row
    property string text
    property bool checked: false
    property real unit: 1
    property string boxName
    property string labelName
    signal toggled(bool on)

    height: Math.max(box.height, label.implicitHeight)

    CustomCheckBox {
        id: box
        objectName: row.boxName
        anchors.verticalCenter: parent.verticalCenter
        selected: row.checked
        onChange: row.toggled(box.selected)
    }
    Text {
        id: label
        objectName: row.labelName
        anchors.left: box.right
        anchors.leftMargin: 6 * row.unit
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12 * row.unit
        color: "#222222"
        TapHandler { onTapped: row.toggled(!row.checked) }
    }
}
