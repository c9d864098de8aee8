import QtQuick

// A text field of a form with its caption above it; `inputName` names the field itself.
Column {
    id: field
    property string caption
    property real unit: 1
    property alias inputName: input.objectName
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints

    spacing: 2 * field.unit

    Text {
        text: field.caption
        font.pixelSize: 12 * field.unit
        color: "#444444"
    }
    CustomTextInput {
        id: input
        width: field.width
        height: 32 * field.unit
    }
}
