import QtQuick
import Quorvel as Q

// The layout shared by the Locations list and the location picker: action bar, header,
// search box, the list of location rows, the no-results label and the busy group.
Item {
    id: layout
    required property Q.LocationListView view
    readonly property alias searchBox: search

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -layout.view.contentGroup.x
        width: layout.view.width
        unit: layout.view.unit
        title: layout.view.title
        backVisible: layout.view.backButtonVisible
        onBack: layout.view.goBack()
    }
    ImageButton {
        id: header
        objectName: "titleLabel"
        anchors.top: bar.bottom
        width: parent.width
        label: layout.view.headerText
    }
    SearchInput {
        id: search
        objectName: "searchBox"
        anchors.top: header.bottom
        width: parent.width
    }
    ListView {
        id: list
        objectName: "locationsList"
        anchors.top: search.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: layout.view.locations
        delegate: LocationItemRenderer {
            id: row
            required property var entry
            required property int index
            // The layout this row's list is in.
            readonly property LocationListLayout layout: row.ListView.view ? row.ListView.view.parent as LocationListLayout : null
            data: row.entry
            onClicked: row.layout.view.selectLocation(row.index)
        }
    }
    Text {
        objectName: "noResultsFoundLabel"
        visible: layout.view.noResultsVisible
        anchors.top: search.bottom
        anchors.topMargin: 24 * layout.view.unit
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: layout.view.noResultsText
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
            text: "Loading locations…"
        }
    }
}
