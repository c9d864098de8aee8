import Quorvel as Q

Q.ModifyCancelReservationsView {
    id: root
    searchBox: content.searchBox

    StoredReservationsLayout {
        id: content
        view: root
        searchable: true
        anchors.fill: parent
    }
}
