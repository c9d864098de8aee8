import QtQuick
import Quorvel as Q

// The borderless text input: the text and the prompt alone, padded by the input's styles.
Q.NoBorderTextInputSkin {
    id: skin
    objectName: "skin"
    textDisplay: field

    TextInputSkinField {
        id: field
        anchors.fill: parent
        host: skin.host
        promptShown: skin.promptShown
    }
    TextInputSkinPrompt {
        skin: skin
        field: field
    }
}
