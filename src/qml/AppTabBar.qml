import QtQuick
import Quorvel as Q

// The tab bar of the five tabs, drawn by the skin that the style sheet attaches to tab bars.
Item {
    id: bar
    required property Q.TestTabProject app

    Loader {
        anchors.fill: parent
        source: Q.SkinStyleSheet.skinUrl("TabBar", "", Q.SkinStyleSheet.revision)
        onLoaded: item.bar = bar
    }
}
