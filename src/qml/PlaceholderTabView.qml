import QtQuick
import Quorvel as Q

// The first screen of a tab whose own screen is not in the app yet: a header with the tab's
// name and the brand logo on the screen's white.
Q.PlaceholderTabView {
    id: root

    Rectangle {
        id: header
        objectName: "header"
        width: parent.width
        height: root.headerHeight
        gradient: Gradient {
            GradientStop { position: 0; color: "#1f6fc0" }
            GradientStop { position: 1; color: "#004a91" }
        }
        Text {
            objectName: "tabNameLabel"
            anchors.centerIn: parent
            text: root.tabName
            color: "white"
            font.pixelSize: root.titleSize
            font.bold: true
        }
    }

    Image {
        objectName: "logo"
        source: root.logoSource
        anchors.horizontalCenter: parent.horizontalCenter
        y: header.height + (parent.height - header.height - height) * 0.4
        width: Math.min(implicitWidth, parent.width * 0.8)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
