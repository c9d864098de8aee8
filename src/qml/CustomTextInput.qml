import QtQuick
import Quorvel as Q

// A one-line field drawn by the skin that the style sheet attaches to text inputs of its
// style name.
Q.CustomTextInput {
    id: root

    SkinLoader {
        host: root
        focus: true
        skin: Q.SkinStyleSheet.skinUrl("TextInput", root.skinStyleName, Q.SkinStyleSheet.revision)
    }
}
