import Quorvel as Q

Q.PickLocationView {
    id: root
    searchBox: content.searchBox

    LocationListLayout {
        id: content
        view: root
        anchors.fill: parent
    }
}
