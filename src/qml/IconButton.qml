import QtQuick
import Quorvel as Q

// A push button drawn by the skin that the style sheet attaches to buttons of its style name.
Q.IconButton {
    id: root
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.click()

    SkinLoader {
        host: root
        skin: Q.SkinStyleSheet.skinUrl("Button", root.styleName, Q.SkinStyleSheet.revision)
    }
}
