import QtQuick
import Quorvel as Q

// A title banner drawn by the skin that the style sheet attaches to image buttons.
Q.ImageButton {
    id: root

    SkinLoader {
        host: root
        skin: Q.SkinStyleSheet.skinUrl("ImageButton", "", Q.SkinStyleSheet.revision)
    }
}
