import QtQuick
import Quorvel as Q

// The layout shared by the two stored-reservation lists: the action bar with the back
// button and the add button, the optional search box, the list of reservation rows, the
// empty-list label and the busy indicator.
Item {
    id: layout
    required property Q.StoredReservationsListView view
    property bool searchable: false
    readonly property alias searchBox: search

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -layout.view.contentGroup.x
        width: layout.view.width
        unit: layout.view.unit
        title: layout.view.title
        backVisible: true
        rightInset: add.width + 8 * layout.view.unit
        onBack: layout.view.goBack()

        IconButton {
            id: add
            objectName: "addReservation"
            anchors.right: parent.right
            anchors.rightMargin: 8 * layout.view.unit
            anchors.verticalCenter: parent.verticalCenter
            label: ""
            Accessible.name: "Add reservation"
            styleName: "addButton"
            onClicked: layout.view.addReservation()
        }
    }
    SearchInput {
        id: search
        objectName: "searchBox"
        visible: layout.searchable
        anchors.top: bar.bottom
        width: parent.width
        height: layout.searchable ? implicitHeight : 0
    }
    ListView {
        id: list
        objectName: "reservationsList"
        anchors.top: search.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: layout.view.reservations
        delegate: ModifyMyReservationsItemRenderer {
            id: row
            required property var item
            required property int index
            // The layout this row's list is in.
            readonly property StoredReservationsLayout layout: row.ListView.view ? row.ListView.view.parent as StoredReservationsLayout : null
            data: row.item
            onClicked: row.layout.view.openReservation(row.index)
        }
    }
    Text {
        objectName: "emptyListLabel"
        visible: layout.view.emptyTextVisible
        anchors.top: search.bottom
        anchors.topMargin: 24 * layout.view.unit
        x: 12 * layout.view.unit
        width: parent.width - 24 * layout.view.unit
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: layout.view.emptyText
        textFormat: Text.PlainText
        color: "#555555"
        font.pixelSize: 16 * layout.view.unit
    }
    Item {
        objectName: "busyGroup"
        visible: layout.view.currentState === "loading"
        anchors.top: search.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        LocationsBusyIndicator {
            objectName: "busyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40 * layout.view.unit
            unit: layout.view.unit
            text: "Loading reservations…"
        }
    }
}
