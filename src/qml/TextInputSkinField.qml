import QtQuick
import Quorvel as Q

// The editable field of a text input skin (its `textDisplay`): it shows what the input says
// and hands the customer's edits and the Return key to it. In a prompt state it draws
// nothing, the prompt label showing in its place.
TextInput {
    id: field
    property Q.CustomTextInput host
    property bool promptShown: false

    objectName: "textField"
    verticalAlignment: TextInput.AlignVCenter
    focus: true
    clip: true
    selectByMouse: true
    text: field.host ? field.host.displayText : ""
    color: field.host ? field.host.textColor : "#000000"
    font: field.host ? field.host.font : Qt.font({})
    inputMethodHints: field.host ? field.host.inputMethodHints : Qt.ImhNone
    opacity: field.promptShown ? 0 : 1
    onTextEdited: field.host.userEdit(text)
    onAccepted: field.host.accept()
}
