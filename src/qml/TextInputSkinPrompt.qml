import QtQuick
import Quorvel as Q

// The prompt label of a text input skin (its `promptDisplay`), over the field, in grey: made
// the first time a prompt state is entered, shown in the prompt states only.
Loader {
    id: prompt
    property Q.TextInputSkin skin
    property TextInput field

    x: prompt.field ? prompt.field.x : 0
    y: prompt.field ? prompt.field.y : 0
    width: prompt.field ? prompt.field.width : 0
    height: prompt.field ? prompt.field.height : 0
    active: prompt.skin && prompt.skin.promptCreated
    visible: prompt.skin && prompt.skin.promptShown
    onLoaded: prompt.skin.promptDisplay = item
    sourceComponent: Text {
        id: label
        // The loader this label is made in (a loaded item cannot name the loader by its id).
        readonly property TextInputSkinPrompt owner: label.parent as TextInputSkinPrompt
        objectName: "promptDisplay"
        text: label.owner.skin.host ? label.owner.skin.host.promptText : ""
        textFormat: Text.PlainText
        color: "#BABABA"
        font: label.owner.field.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: label.owner.field.leftPadding
        rightPadding: label.owner.field.rightPadding
        topPadding: label.owner.field.topPadding
        bottomPadding: label.owner.field.bottomPadding
    }
}
