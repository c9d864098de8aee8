import QtQuick
import Quorvel as Q

// The search box: a grey bar holding the search field (the input with the style
// "searchInput", drawn by the search field skin).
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
    CustomTextInput {
        id: input
        objectName: "searchInput"
        styleName: "searchInput"
        focus: true
        anchors.fill: parent
        anchors.margins: root.inset
    }
}
