import QtQuick
import Quorvel as Q

// The deals list: the action bar, the header group (title banner and search box), the deal
// rows and, while the deals are asked for, the busy group below the header.
Q.DealsView {
    id: root
    searchBox: search

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.title
    }
    Column {
        id: buttonGroup
        objectName: "buttonGroup"
        anchors.top: bar.bottom
        width: parent.width

        ImageButton {
            objectName: "titleLabel"
            width: parent.width
            source: root.headerSource
            label: root.headerText
        }
        SearchInput {
            id: search
            objectName: "searchBox"
            width: parent.width
            prompt: "City, state, airport or country"
        }
    }
    ListView {
        id: list
        objectName: "dealsList"
        anchors.top: buttonGroup.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.deals
        delegate: DealItemRenderer {
            id: row
            required property var deal
            required property int index
            data: row.deal
            onClicked: (Q.QuorvelView.view as Q.DealsView).showSelectedDeal(row.index)
        }
    }
    Item {
        objectName: "busyGroup"
        visible: root.currentState === "loading"
        anchors.top: buttonGroup.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        LocationsBusyIndicator {
            objectName: "busyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40 * root.unit
            unit: root.unit
            text: "Loading deals…"
        }
    }
}
