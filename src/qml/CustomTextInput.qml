import QtQuick
import Quorvel as Q

// A one-line field: a white frame (unless the holder draws its own) and the text field,
// which shows what the class says and hands the user's edits to it.
Q.CustomTextInput {
    id: root

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        visible: root.bordered
        color: "#FFFFFF"
        border.color: root.frameColor
        border.width: 1
        radius: root.padding / 2
    }
    TextInput {
        id: field
        objectName: "textField"
        anchors.fill: parent
        anchors.leftMargin: root.padding
        anchors.rightMargin: root.padding
        verticalAlignment: TextInput.AlignVCenter
        focus: true
        clip: true
        selectByMouse: true
        text: root.displayText
        color: root.textColor
        font: root.font
        inputMethodHints: root.inputMethodHints
        onTextEdited: root.userEdit(text)
        onAccepted: root.accept()
    }
}
