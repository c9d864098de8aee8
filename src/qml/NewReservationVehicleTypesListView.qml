import QtQuick
import Quorvel as Q

Q.NewReservationVehicleTypesListView {
    id: root

    states: [
        State { name: "default" },
        State {
            name: "loading"
            PropertyChanges { target: busy; visible: true }
        },
        State { name: "error" }
    ]

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.title
        backVisible: true
        onBack: root.goBack()
    }
    ImageButton {
        id: header
        objectName: "header"
        anchors.top: bar.bottom
        width: parent.width
        label: root.headerText
        font: root.headerFontFor(root.headerText, width)
    }
    Rectangle {
        id: summary
        objectName: "summary"
        anchors.top: header.bottom
        width: parent.width
        height: root.summaryText !== "" ? summaryText.implicitHeight + 10 * root.unit : 0
        visible: height > 0
        color: "#EEF3F9"
        Text {
            id: summaryText
            anchors.verticalCenter: parent.verticalCenter
            x: 10 * root.unit
            width: parent.width - 20 * root.unit
            text: root.summaryText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#444444"
            font.pixelSize: 12 * root.unit
        }
    }
    ListView {
        id: list
        objectName: "vehicleTypesList"
        anchors.top: summary.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.vehicleTypes
        delegate: MyReservationsItemRenderer {
            id: typeRow
            required property var modelData
            required property int index
            // The screen the row is in (a delegate cannot name it by its id).
            readonly property Q.NewReservationVehicleTypesListView screen:
                Q.QuorvelView.view as Q.NewReservationVehicleTypesListView
            objectName: "vehicleTypeRow"
            data: modelData
            selected: typeRow.screen ? typeRow.index === typeRow.screen.selectedIndex : false
            onTapped: typeRow.screen.selectIndex(typeRow.index)
        }
        Component.onCompleted: root.listCreated()
    }
    Text {
        objectName: "emptyLabel"
        visible: root.state === "default" && root.noVehicles
        anchors.top: summary.bottom
        anchors.topMargin: 30 * root.unit
        x: 20 * root.unit
        width: parent.width - 40 * root.unit
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "No vehicles are available for your search. Please change your dates or location."
        textFormat: Text.PlainText
        color: "#555555"
        font.pixelSize: 14 * root.unit
    }
    LocationsBusyIndicator {
        id: busy
        objectName: "busyIndicator"
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: summary.bottom
        anchors.topMargin: 40 * root.unit
        unit: root.unit
        text: "Loading vehicles..."
    }
}
