import QtQuick
import Quorvel as Q

// A rounded spinner frame holding spinner lists (SpinnerList) side by side, drawn by the skin
// that the style sheet attaches to spinner-list containers. The lists are its children.
Item {
    id: container
    default property alias lists: row.data
    // The frame's border thickness (the lists sit inside it).
    readonly property real border: skinLoader.item ? skinLoader.item.borderThickness : 0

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
