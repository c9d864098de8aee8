import QtQuick

// One labelled value of the reservation details: the caption at the left, the value beside
// it, wrapped in its own column.
Item {
    id: field
    property real unit: 1
    property string caption
    property string value
    property bool emphasis: false
    width: parent ? parent.width : 0
    implicitHeight: Math.max(captionText.implicitHeight, valueText.implicitHeight)
    height: implicitHeight

    Text {
        id: captionText
        width: field.caption === "" ? 0 : Math.round(field.width * 0.36)
        visible: field.caption !== ""
        wrapMode: Text.Wrap
        text: field.caption
        textFormat: Text.PlainText
        color: "#6B7785"
        font.pixelSize: 12 * field.unit
        topPadding: 1 * field.unit
    }
    Text {
        id: valueText
        objectName: "value"
        x: captionText.width
        width: field.width - x
        wrapMode: Text.Wrap
        text: field.value
        textFormat: Text.PlainText
        color: field.emphasis ? "#0B3D78" : "#1A1A1A"
        font.pixelSize: 13 * field.unit
        font.bold: field.emphasis
    }
}
