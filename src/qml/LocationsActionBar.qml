import QtQuick
import Quorvel as Q

// The action bar of the location screens: the back button in its navigation area at the
// left and the screen's title, centred as far as the areas allow, with its shadow.
ActionBar {
    id: bar
    property bool backVisible: false
    property real unit: 1
    // Room kept free at the right for a button of the screen's own.
    property real rightInset: 0
    signal back()

    navigationContent: [
        // Made when first shown: a first screen, which has none, builds no back button.
        Loader {
            id: back
            visible: bar.backVisible
            active: bar.backVisible
            source: "BackButton.qml"
            onLoaded: (back.item as Q.IconButton).clicked.connect(bar.back)
        }
    ]
    actionContent: [
        Item {
            objectName: "rightInset"
            width: bar.rightInset
            implicitWidth: bar.rightInset
            height: 1
        }
    ]
}
