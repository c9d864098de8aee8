import QtQuick
import Quorvel as Q

// A deal row as a list delegate; like the icon list row, it takes the pointer and the
// list's pooling from this file.
Q.DealItemRenderer {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    down: tap.pressed
    hovered: hover.hovered

    ListView.onPooled: row.includeInLayout = false
    ListView.onReused: row.includeInLayout = true

    TapHandler {
        id: tap
        onTapped: row.clicked()
    }
    HoverHandler {
        id: hover
    }
}
