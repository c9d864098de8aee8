import QtQuick
import Quorvel as Q

Q.ModifyReservationDetailsView {
    id: root

    component Line: Text {
        id: line
        required property real unit
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#222222"
        font.pixelSize: 13 * line.unit
    }

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: "Modify Reservation"
        backVisible: true
        onBack: root.goBack()
    }
    ImageButton {
        id: header
        objectName: "header"
        anchors.top: bar.bottom
        width: parent.width
        label: "MODIFY RESERVATION"
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 24 * root.unit
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 8 * root.unit
            y: 10 * root.unit
            width: scroller.width - 16 * root.unit
            spacing: 8 * root.unit

            Column {
                width: parent.width
                spacing: 2 * root.unit
                Line { unit: root.unit; objectName: "username"; text: root.username; font.bold: true; font.pixelSize: 15 * root.unit }
                Line { unit: root.unit; objectName: "email"; text: root.email; color: "#555555" }
                Line { unit: root.unit; objectName: "phone"; text: root.phone; color: "#555555" }
            }

            ModifyGroup {
                objectName: "locationGroup"
                width: parent.width
                unit: root.unit
                iconRight: root.iconRight
                enabled: root.filled
                title: "Dates and Times"
                buttonLabel: "Change Dates"
                linkName: "modifyLocationLink"
                buttonName: "modifyLocationButton"
                onModify: root.modifyLocation()
                Line { unit: root.unit; objectName: "address"; text: root.address; font.bold: true }
                Line { unit: root.unit; objectName: "pickUpPeriod"; text: root.pickUpPeriod }
                Line { unit: root.unit; objectName: "returnPeriod"; text: root.returnPeriod }
            }

            ModifyGroup {
                objectName: "vehicleGroup"
                width: parent.width
                unit: root.unit
                iconRight: root.iconRight
                enabled: root.filled
                title: "Vehicle"
                buttonLabel: "Change Vehicle"
                linkName: "modifyVehicleLink"
                buttonName: "modifyVehicleButton"
                onModify: root.modifyVehicle()
                Line { unit: root.unit; objectName: "type"; text: root.type; font.bold: true }
                Line { unit: root.unit; objectName: "details"; text: root.details; color: "#0B3D78" }
                Line { unit: root.unit; objectName: "rateText"; text: root.rateText; color: "#555555"; font.pixelSize: 12 * root.unit }
                Line { unit: root.unit; objectName: "apporxTotal"; text: root.apporxTotalLine; font.bold: true }
            }

            ModifyGroup {
                objectName: "optionsGroupBox"
                width: parent.width
                unit: root.unit
                iconRight: root.iconRight
                enabled: root.filled
                title: "Options"
                buttonLabel: "Change Options"
                linkName: "modifyOptionsLink"
                buttonName: "modifyOptionsButton"
                onModify: root.modifyOptions()
                ModifyOptionLines {
                    objectName: "optionsGroup"
                    width: parent.width
                    unit: root.unit
                    lines: root.optionLines
                }
            }

            SectionToggleRow {
                objectName: "ratedetailsFont"
                width: content.width
                unit: root.unit
                caption: "Rate Details"
                open: root.currentState === "details"
                iconRight: root.iconRight
                iconDown: root.iconDown
                labelName: "detailsLabel"
                arrowName: "ratedetailsArrow"
                arrowOnPress: true
                onLabelPressed: root.showDetails()
                onArrowTapped: root.showDetails()
            }
            BreakdownGroup {
                objectName: "rateDetailsGroup"
                visible: root.currentState === "details"
                width: content.width
                screen: root
            }
        }
    }

    // Covers the content while the rate shop of the options path runs.
    Rectangle {
        objectName: "busyLayer"
        visible: root.currentState === "loading"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: "#B3FFFFFF"
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: busy.width + 24 * root.unit
            height: busy.height + 24 * root.unit
            radius: 8 * root.unit
            color: "white"
            border.color: "#D5DCE4"
            LocationsBusyIndicator {
                id: busy
                anchors.centerIn: parent
                unit: root.unit
                text: "Finding your vehicle..."
            }
        }
    }
}
