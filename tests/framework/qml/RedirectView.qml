import QtQuick
import QuorvelTest as T

T.RedirectView {
    id: root
    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        color: "#eef3f8"
    }
    Text {
        objectName: "noteLabel"
        anchors.centerIn: parent
        text: root.note
        font.pixelSize: 18
    }
    Rectangle {
        objectName: "nextButton"
        width: 120; height: 40
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        color: "#1f4e79"
        TapHandler { onTapped: root.navigator.pushViewWith(root.nextScreen, {"note": "from QML", "tag": "Q"}) }
    }
    Rectangle {
        objectName: "backButton"
        width: 120; height: 40
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        color: "#888888"
        TapHandler { onTapped: root.goBack() }
    }
    Item {
        objectName: "innerItem"
        width: 10; height: 10
    }
}
