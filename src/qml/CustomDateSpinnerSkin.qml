import QtQuick
import Quorvel as Q

// The spinner frame: the background symbol, the lists in the content group (masked to the
// rectangle the shadow covers), the shadow over them, the selection band across the frame.
Q.CustomDateSpinnerSkin {
    id: skin
    objectName: "skin"
    contentGroup: holder

    BorderImage {
        objectName: "background"
        x: skin.backgroundRect.x
        y: skin.backgroundRect.y
        width: skin.backgroundRect.width
        height: skin.backgroundRect.height
        source: skin.backgroundSymbol
        border { left: skin.cornerRadius + skin.borderThickness; right: skin.cornerRadius + skin.borderThickness
                 top: skin.cornerRadius + skin.borderThickness; bottom: skin.cornerRadius + skin.borderThickness }
    }
    Item {
        objectName: "contentGroup"
        x: skin.contentRect.x
        y: skin.contentRect.y
        width: skin.contentRect.width
        height: skin.contentRect.height
        // The mask: only the rectangle at (2t, t) shows (its corners lie under the shadow's).
        Item {
            objectName: "mask"
            x: skin.maskRect.x - skin.contentRect.x
            y: skin.maskRect.y - skin.contentRect.y
            width: skin.maskRect.width
            height: skin.maskRect.height
            clip: true
            Item {
                id: holder
                x: -parent.x
                y: -parent.y
            }
        }
    }
    BorderImage {
        objectName: "shadow"
        x: skin.shadowRect.x
        y: skin.shadowRect.y
        width: skin.shadowRect.width
        height: skin.shadowRect.height
        source: skin.shadowSymbol
        border { left: skin.cornerRadius; right: skin.cornerRadius; top: skin.cornerRadius; bottom: skin.cornerRadius }
    }
    Image {
        objectName: "selectionIndicator"
        x: skin.selectionIndicatorRect.x
        y: skin.selectionIndicatorRect.y
        width: skin.selectionIndicatorRect.width
        height: skin.selectionIndicatorRect.height
        source: skin.selectionIndicatorSymbol
    }
}
