import QtQuick
import Quorvel as Q

// The vehicle summary row with its go button; as a list delegate it takes the pointer and
// the list's pooling from this file.
Q.VehicleItemRenderer2 {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    down: tap.pressed
    hovered: hover.hovered
    goButton: go

    ListView.onPooled: row.includeInLayout = false
    ListView.onReused: row.includeInLayout = true

    GoButton {
        id: go
        objectName: "goButton"
    }
    TapHandler {
        id: tap
        onTapped: row.clicked()
    }
    HoverHandler {
        id: hover
    }
}
