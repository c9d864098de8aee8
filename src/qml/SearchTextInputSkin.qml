import QtQuick
import Quorvel as Q

// The search field: the rounded white field of three pieces, the magnifier at the left, the
// clear icon at the right while the field holds a value, the text between them.
Q.SearchTextInputSkin {
    id: skin
    objectName: "skin"
    textDisplay: field
    searchIcon: magnifier
    clearIcon: clear

    Image {
        objectName: "leftBackground"
        width: skin.capSize.width
        height: skin.height
        source: skin.leftImage
    }
    Image {
        objectName: "middleBackground"
        x: skin.capSize.width
        width: Math.max(0, skin.width - 2 * skin.capSize.width)
        height: skin.height
        source: skin.middleImage
    }
    Image {
        objectName: "rightBackground"
        x: skin.width - skin.capSize.width
        width: skin.capSize.width
        height: skin.height
        source: skin.rightImage
    }
    Image {
        id: magnifier
        objectName: "searchIcon"
        x: Math.round(skin.inset * 0.6)
        anchors.verticalCenter: parent.verticalCenter
        width: skin.searchIconSize.width
        height: skin.searchIconSize.height
        source: skin.searchIconImage
    }
    Image {
        id: clear
        objectName: "clearIcon"
        visible: skin.clearIconWanted
        x: skin.width - width - 5
        anchors.verticalCenter: parent.verticalCenter
        width: skin.clearIconSize.width
        height: skin.clearIconSize.height
        source: skin.clearIconImage
        TapHandler {
            onTapped: skin.clear()
        }
    }
    TextInputSkinPrompt {
        skin: skin
        field: field
    }
    TextInputSkinField {
        id: field
        height: skin.height
        host: skin.host
        promptShown: skin.promptShown
    }
}
