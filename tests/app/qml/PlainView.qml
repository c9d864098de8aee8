import QtQuick
import Quorvel as Q

// A screen that keeps the base goBack.
Q.QuorvelView {
    Text {
        objectName: "plainLabel"
        anchors.centerIn: parent
        text: "Plain screen"
        font.pixelSize: 18
    }
}
