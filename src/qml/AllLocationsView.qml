import Quorvel as Q

Q.AllLocationsView {
    id: root
    searchBox: content.searchBox

    LocationListLayout {
        id: content
        view: root
        anchors.fill: parent
    }
}
