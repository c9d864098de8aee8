import QtQuick
import Quorvel as Q

// A tab button's look: a clear fill over the tab and the selected-tab image below the inset.
Q.TabbedViewNavigatorTabBarTabSkin {
    id: skin

    Rectangle {
        objectName: "tabBackground"
        anchors.fill: parent
        color: "#00000000"
    }
    BorderImage {
        objectName: "tabStateImage"
        visible: skin.stateImage != ""
        source: skin.stateImage
        x: skin.stateImageRect.x
        y: skin.stateImageRect.y
        width: skin.stateImageRect.width
        height: skin.stateImageRect.height
        border { left: 8; right: 8; top: 6; bottom: 6 }
    }
}
