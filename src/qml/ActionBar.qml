import QtQuick
import Quorvel as Q

// The action bar control, drawn, measured and laid out by the skin that the style sheet
// attaches to action bars.
Q.ActionBar {
    id: root

    SkinLoader {
        host: root
        skin: Q.SkinStyleSheet.skinUrl("ActionBar", "", Q.SkinStyleSheet.revision)
    }
}
