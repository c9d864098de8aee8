import QtQuick
import Quorvel as Q

// The search box: a grey bar, the field's border and its white face, the magnifier, and the
// borderless input.
Q.SearchInput {
    id: root
    searchInput: input

    Rectangle {
        objectName: "bar"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#D9DEE3" }
            GradientStop { position: 1; color: "#B8C0C8" }
        }
    }
    Rectangle {
        objectName: "fieldBorder"
        anchors.fill: parent
        anchors.margins: root.inset
        radius: height / 2
        color: "#8E98A3"
    }
    Rectangle {
        objectName: "fieldFace"
        anchors.fill: parent
        anchors.margins: root.inset + 1
        radius: height / 2
        color: "#FFFFFF"
    }
    Image {
        objectName: "magnifier"
        x: root.inset * 2.5
        anchors.verticalCenter: parent.verticalCenter
        source: root.searchIcon
        width: root.searchIconSize.width
        height: root.searchIconSize.height
    }
    CustomTextInput {
        id: input
        objectName: "searchInput"
        focus: true
        bordered: false
        anchors.fill: parent
        anchors.leftMargin: root.inset * 3 + root.searchIconSize.width
        anchors.rightMargin: root.inset * 2
        anchors.topMargin: root.inset
        anchors.bottomMargin: root.inset
    }
}
