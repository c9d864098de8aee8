import QtQuick
import Quorvel as Q

// The stored-reservation row as a list delegate: the row lays out and draws its parts; this
// file hands it the pointer (press, tap, drag for the swipe, hovering), the list's pooling
// and its Delete button.
Q.ModifyMyReservationsItemRenderer {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    down: tap.pressed && !row.deleteButtonVisible
    hovered: hover.hovered
    deleteButton: deleteButton

    ListView.onPooled: row.includeInLayout = false
    ListView.onReused: row.includeInLayout = true

    TapHandler {
        id: tap
        onPressedChanged: if (pressed) row.onMouseDown()
        onTapped: row.onTapped()
    }
    DragHandler {
        id: drag
        target: null
        yAxis.enabled: false
        onActiveChanged: if (!active) row.onDragEnded(drag.translation.x, drag.translation.y)
    }
    HoverHandler {
        id: hover
    }
    IconButton {
        id: deleteButton
        objectName: "deleteButton"
        label: "Delete"
        styleName: "deleteButton"
        onClicked: row.onDeletePressed()
    }
}
