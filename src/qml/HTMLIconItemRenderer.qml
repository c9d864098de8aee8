import QtQuick
import Quorvel as Q

// The icon list row as a list delegate. The row lays out and draws its parts and looks
// itself; this file hands it the pointer (taps, presses, hovering) and the list's pooling.
Q.HTMLIconItemRenderer {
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
