import QtQuick
import Quorvel as Q

// The plain text input: a white field in a frame that turns blue while it has the focus.
Q.TextInputSkin {
    id: skin
    objectName: "skin"
    textDisplay: field

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        color: "#FFFFFF"
        border.color: skin.host ? skin.host.frameColor : "#9A9A9A"
        border.width: 1
        radius: skin.host ? skin.host.padding / 2 : 0
    }
    TextInputSkinField {
        id: field
        anchors.fill: parent
        host: skin.host
        promptShown: skin.promptShown
        leftPadding: skin.host ? skin.host.padding : 0
        rightPadding: skin.host ? skin.host.padding : 0
    }
    TextInputSkinPrompt {
        skin: skin
        field: field
    }
}
