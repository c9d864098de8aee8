import QtQuick
import Quorvel as Q

// A rounded spinner frame holding spinner lists (SpinnerList) side by side, drawn by the skin
// that the style sheet attaches to spinner-list containers. The lists are its children.
Item {
    id: container
    default property alias lists: row.data
    // The frame's border thickness (the lists sit inside it).
    readonly property real border: container.skin ? container.skin.borderThickness : 0
    // The frame's skin (the style sheet's skin of spinner-list containers).
    readonly property Q.CustomDateSpinnerSkin skin: skinLoader.item as Q.CustomDateSpinnerSkin

    implicitWidth: row.implicitWidth + 2 * container.border
    implicitHeight: row.implicitHeight + 2 * container.border

    Row {
        id: row
        objectName: "lists"
    }
    Loader {
        id: skinLoader
        anchors.fill: parent
        source: Q.SkinStyleSheet.skinUrl("SpinnerListContainer", "", Q.SkinStyleSheet.revision)
        onLoaded: item.content = row
    }
}
