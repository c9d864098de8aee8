import QtQuick
import Quorvel as Q

Q.DirectionItemView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.barTitle
        backVisible: true
        onBack: root.goBack()
    }
    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: body.height + 24 * root.unit
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            x: 12 * root.unit
            y: 14 * root.unit
            width: scroller.width - 24 * root.unit
            spacing: 14 * root.unit

            Text {
                objectName: "taResult"
                width: parent.width
                text: root.resultText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#1A1A1A"
                font.pixelSize: 17 * root.unit
                lineHeight: 1.15
            }
            Q.PictureItem {
                objectName: "mapImage"
                visible: root.mapVisible
                source: root.mapSource
                contentLoader: root.mapImageLoader
                fillMode: "scale"
                scaleMode: "letterbox"
                width: parent.width
                // The picture's own proportions, at most its own size.
                height: hasPicture ? Math.min(pictureHeight, width * pictureHeight / pictureWidth) : width * 220 / 300
            }
        }
    }
}
