import QtQuick
import QtQuick.Window

Window {
    id: root
    visible: true
    title: "Quorvel"
    color: "white"

    Text {
        objectName: "startText"
        anchors.centerIn: parent
        text: "Quorvel"
        font.pixelSize: 24
    }
}
