import QtQuick

// A bar's background of three images, none scaled: the left end at the origin, the middle
// repeated both ways with its tiles anchored at the bar's origin, the right end at the
// right edge. Nothing is drawn at width 0.
Item {
    id: background
    property url leftImage
    property url middleImage
    property url rightImage
    property real leftWidth
    property real rightWidth

    visible: width > 0

    Item {
        objectName: "leftBackground"
        width: background.leftWidth
        height: background.height
        clip: true
        Image {
            source: background.leftImage
            smooth: true
        }
    }
    Item {
        objectName: "middleBackground"
        x: background.leftWidth
        width: Math.max(0, background.width - background.leftWidth - background.rightWidth)
        height: background.height
        clip: true
        Image {
            x: -background.leftWidth
            width: background.width
            height: background.height
            source: background.middleImage
            fillMode: Image.Tile
            horizontalAlignment: Image.AlignLeft
            verticalAlignment: Image.AlignTop
            smooth: true
        }
    }
    Item {
        objectName: "rightBackground"
        x: background.width - background.rightWidth
        width: background.rightWidth
        height: background.height
        clip: true
        Image {
            source: background.rightImage
            smooth: true
        }
    }
}
