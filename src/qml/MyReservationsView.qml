import Quorvel as Q

Q.MyReservationsView {
    id: root

    StoredReservationsLayout {
        view: root
        anchors.fill: parent
    }
}
