import QtQuick
import Quorvel as Q

Q.ReservationInfoView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: "Confirmation"
        rightInset: homeButton.width + 16 * root.unit

        Rectangle {
            id: homeButton
            objectName: "homeButton"
            anchors.right: parent.right
            anchors.rightMargin: 8 * root.unit
            anchors.verticalCenter: parent.verticalCenter
            width: homeRow.width + 16 * root.unit
            height: 32 * root.unit
            radius: 5 * root.unit
            color: homeTap.pressed ? "#0A2F5C" : "#1B5C9E"
            border.color: "#6E9BCB"
            Row {
                id: homeRow
                anchors.centerIn: parent
                spacing: 5 * root.unit
                Image { anchors.verticalCenter: parent.verticalCenter; source: root.homeIcon }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Home"
                    color: "white"
                    font.pixelSize: 14 * root.unit
                    font.bold: true
                }
            }
            MouseArea {
                id: homeTap
                anchors.fill: parent
                onClicked: root.goHome()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 24 * root.unit
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 8 * root.unit
            y: 12 * root.unit
            width: scroller.width - 16 * root.unit
            spacing: 8 * root.unit

            Row {
                spacing: 8 * root.unit
                Image { anchors.verticalCenter: parent.verticalCenter; source: root.checkMark }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: content.width - 40 * root.unit
                    text: "Thank you! Your reservation is confirmed."
                    wrapMode: Text.Wrap
                    color: "#2E8B3D"
                    font.pixelSize: 15 * root.unit
                    font.bold: true
                }
            }
            Rectangle {
                width: content.width
                height: numberColumn.height + 16 * root.unit
                color: "#F4F6F8"
                border.color: "#D5DCE4"
                Column {
                    id: numberColumn
                    x: 10 * root.unit
                    y: 8 * root.unit
                    width: parent.width - 20 * root.unit
                    spacing: 2 * root.unit
                    Text {
                        text: "Confirmation Number"
                        color: "#555555"
                        font.pixelSize: 12 * root.unit
                    }
                    TextInput {
                        objectName: "confirmationNumber"
                        width: parent.width
                        text: root.confirmationNumber
                        readOnly: true
                        selectByMouse: true
                        color: "#0B3D78"
                        font.pixelSize: 22 * root.unit
                        font.bold: true
                    }
                    Text {
                        objectName: "notSavedLabel"
                        width: parent.width
                        visible: text !== ""
                        text: root.notSavedText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "#B00020"
                        font.pixelSize: 12 * root.unit
                    }
                }
            }
            Text {
                objectName: "locationsLabel"
                width: content.width
                text: root.locationsText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#222222"
                font.pixelSize: 14 * root.unit
                font.bold: true
            }
            Text {
                objectName: "datesLabel"
                width: content.width
                text: root.datesText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#222222"
                font.pixelSize: 13 * root.unit
            }
            Text {
                objectName: "vehicleLabel"
                width: content.width
                visible: text !== ""
                text: root.vehicleText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#222222"
                font.pixelSize: 13 * root.unit
            }
            Text {
                objectName: "driverLabel"
                width: content.width
                visible: text !== ""
                text: root.driverText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#555555"
                font.pixelSize: 13 * root.unit
            }
            Text {
                objectName: "rateStringLabel"
                width: content.width
                text: root.rateText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#0B3D78"
                font.pixelSize: 13 * root.unit
                font.bold: true
            }
            Text {
                objectName: "rateDescriptionLabel"
                width: content.width
                visible: text !== ""
                text: root.rateDescription
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#555555"
                font.pixelSize: 12 * root.unit
            }
            Text {
                objectName: "upd_approxTotal"
                width: content.width
                text: root.approxTotal
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#222222"
                font.pixelSize: 15 * root.unit
                font.bold: true
            }

            SectionToggleRow {
                objectName: "ratedetailsFont"
                width: content.width
                unit: root.unit
                caption: root.currentState === "details" ? "Rate Details" : "View Rate Details"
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

            SectionToggleRow {
                objectName: "debitCardRow"
                visible: root.isDisplayDebitCardInfo
                width: content.width
                unit: root.unit
                caption: "Debit Card Policy"
                open: root.currentState === "debitcardDetails"
                iconRight: root.iconRight
                iconDown: root.iconDown
                labelName: "detailsLabelplatepass"
                arrowName: "debitCardArrow"
                onLabelPressed: root.showDetailsFordebitcardDetails()
                onArrowTapped: root.showDetailsFordebitcardDetails()
            }
            Text {
                objectName: "debitCardText"
                visible: root.isDisplayDebitCardInfo && root.currentState === "debitcardDetails"
                width: content.width
                text: root.debitCardPolicy
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#333333"
                font.pixelSize: 12 * root.unit
            }
            SectionToggleRow {
                objectName: "pickupInstructionRow"
                visible: root.isDisplayPickupLocInfo
                width: content.width
                unit: root.unit
                caption: root.isDisplayDropoffLocInfo ? "Pick-up Instructions" : "Location Instructions"
                open: root.currentState === "locationDetails"
                iconRight: root.iconRight
                iconDown: root.iconDown
                labelName: "detailsLabelplatepass1"
                arrowName: "pickupInstructionArrow"
                onLabelPressed: root.showDetailsForlocationDetails()
                onArrowTapped: root.showDetailsForlocationDetails()
            }
            Text {
                objectName: "pickupInstructionText"
                visible: root.isDisplayPickupLocInfo && root.currentState === "locationDetails"
                width: content.width
                text: root.pickupInstruction
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#333333"
                font.pixelSize: 12 * root.unit
            }
            SectionToggleRow {
                objectName: "returnInstructionRow"
                visible: root.isDisplayDropoffLocInfo
                width: content.width
                unit: root.unit
                caption: "Return Instructions"
                open: root.currentState === "returnLocationDetails"
                iconRight: root.iconRight
                iconDown: root.iconDown
                labelName: "detailsLabelplatepass2"
                arrowName: "returnInstructionArrow"
                onLabelPressed: root.showDetailsForreturnLocationDetails()
                onArrowTapped: root.showDetailsForreturnLocationDetails()
            }
            Text {
                objectName: "returnInstructionText"
                visible: root.isDisplayDropoffLocInfo && root.currentState === "returnLocationDetails"
                width: content.width
                text: root.returnInstruction
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#333333"
                font.pixelSize: 12 * root.unit
            }
        }
    }

    // Over the screen while the new reservation is fetched; the home button stays usable.
    Rectangle {
        objectName: "busyLayer"
        visible: root.currentState === "loading"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: "#80FFFFFF"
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
                text: "Saving your reservation..."
            }
        }
    }
}
