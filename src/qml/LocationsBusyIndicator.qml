import QtQuick

// The busy group's spinner: a ring of dots, the darkest leading, turning while shown.
Item {
    id: spinner
    property real unit: 1
    property string text
    width: 140 * unit
    height: column.height

    Column {
        id: column
        width: parent.width
        spacing: 10 * spinner.unit

        Item {
            id: ring
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36 * spinner.unit
            height: width
            Repeater {
                model: 8
                // A dot of the ring, placed by its index and sized from the ring it is made in
                // (a sixth of it: 6 units of 36).
                Rectangle {
                    id: dot
                    required property int index
                    readonly property real ringSize: dot.parent ? dot.parent.width : 0
                    width: dot.ringSize / 6
                    height: width
                    radius: width / 2
                    color: "#005EB8"
                    opacity: 1 - dot.index * 0.11
                    x: dot.ringSize / 2 - width / 2 + Math.cos(dot.index * Math.PI / 4) * (dot.ringSize / 2 - width / 2)
                    y: dot.ringSize / 2 - height / 2 - Math.sin(dot.index * Math.PI / 4) * (dot.ringSize / 2 - height / 2)
                }
            }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: spinner.visible
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: spinner.text
            textFormat: Text.PlainText
            color: "#555555"
            font.pixelSize: 14 * spinner.unit
        }
    }
}
