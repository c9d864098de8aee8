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
                Rectangle {
                    id: dot
                    required property int index
                    width: 6 * spinner.unit
                    height: width
                    radius: width / 2
                    color: "#005EB8"
                    opacity: 1 - dot.index * 0.11
                    x: ring.width / 2 - width / 2 + Math.cos(dot.index * Math.PI / 4) * (ring.width / 2 - width / 2)
                    y: ring.height / 2 - height / 2 - Math.sin(dot.index * Math.PI / 4) * (ring.height / 2 - height / 2)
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
