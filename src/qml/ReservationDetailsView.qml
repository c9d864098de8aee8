import QtQuick
import Quorvel as Q

// A stored reservation: the action bar, the header, the reservation's labels, the
// "Rate Details" toggle with the charge breakdown below it, the cancel and modify buttons,
// and the covering layer of the states "loading" and "modal".
Q.ReservationDetailsView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: "Reservation"
        backVisible: true
        onBack: root.goBack()
    }
    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 16 * root.unit
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            spacing: 6 * root.unit

            ImageButton {
                objectName: "header"
                width: parent.width
                label: root.headerText
            }
            DetailsField { objectName: "username"; unit: root.unit; caption: "Driver"; value: root.username }
            DetailsField { objectName: "confirmationNumber"; unit: root.unit; caption: "Confirmation"; value: root.confirmationNumber }
            DetailsField { objectName: "email"; unit: root.unit; caption: "E-mail"; value: root.email }
            DetailsField { objectName: "phone"; unit: root.unit; caption: "Phone"; value: root.phone }
            DetailsField { objectName: "type"; unit: root.unit; caption: "Vehicle"; value: root.type }
            DetailsField { objectName: "address"; unit: root.unit; caption: "Locations"; value: root.address }
            DetailsField { objectName: "period"; unit: root.unit; caption: "Period"; value: root.period }
            DetailsField { objectName: "details"; unit: root.unit; caption: "Rate"; value: root.details }
            DetailsField { objectName: "apporxTotal"; unit: root.unit; caption: "Approx. total"; value: root.apporxTotal; emphasis: true }
            DetailsField { objectName: "rateText"; unit: root.unit; caption: ""; value: root.rateText; visible: root.rateText !== "" }

            Rectangle {
                objectName: "ratedetailsRow"
                width: parent.width
                height: 34 * root.unit
                color: "#EEF3F8"
                border.color: "#C9D5E2"
                radius: 3 * root.unit
                Image {
                    objectName: "ratedetailsArrow"
                    anchors.left: parent.left
                    anchors.leftMargin: 8 * root.unit
                    anchors.verticalCenter: parent.verticalCenter
                    source: root.toggleArrowSource
                }
                Text {
                    objectName: "ratedetailsFont"
                    anchors.left: parent.left
                    anchors.leftMargin: 26 * root.unit
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Rate Details"
                    textFormat: Text.PlainText
                    color: "#005EB8"
                    font.pixelSize: 15 * root.unit
                    font.bold: true
                }
                TapHandler {
                    onPressedChanged: if (pressed) root.toggleDetails()
                }
            }
            Column {
                id: breakdownGroup
                objectName: "breakdownGroup"
                visible: root.screenState === "details"
                width: parent.width
                spacing: 2 * root.unit

                DetailsBreakdownRows { objectName: "mileageRows"; unit: root.unit; rows: root.mileageRows; wrap: true }
                DetailsBreakdownHeading { unit: root.unit; text: "Taxes"; visible: root.breakdown.isDisplayTax }
                DetailsBreakdownRows { objectName: "taxRows"; unit: root.unit; rows: root.taxRows; visible: root.breakdown.isDisplayTax }
                DetailsBreakdownHeading { unit: root.unit; text: "Fees and Surcharges"; visible: root.breakdown.isDisplayFeesandSurCharges }
                DetailsBreakdownRows { objectName: "feeRows"; unit: root.unit; rows: root.feeRows; visible: root.breakdown.isDisplayFeesandSurCharges }
                DetailsBreakdownRows { objectName: "mandatoryTotalRows"; unit: root.unit; rows: root.mandatoryTotalRows; bold: true }
                DetailsBreakdownHeading { unit: root.unit; text: "Car Options"; visible: root.breakdown.isDisplayCarOptions }
                DetailsBreakdownRows { objectName: "carOptionRows"; unit: root.unit; rows: root.carOptionRows; visible: root.breakdown.isDisplayCarOptions }
                DetailsBreakdownRows { objectName: "optionalTotalRows"; unit: root.unit; rows: root.optionalTotalRows; visible: root.breakdown.isDisplayCarOptions; bold: true }
                DetailsBreakdownRows { objectName: "approxTotalRows"; unit: root.unit; rows: root.approxTotalRows; bold: true }
            }
            Item { width: 1; height: 4 * root.unit }
            Row {
                objectName: "buttonGroup"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12 * root.unit
                IconButton {
                    objectName: "cancelButton"
                    label: "Cancel Reservation"
                    styleName: "blackButton"
                    onClicked: root.cancelReservation()
                }
                IconButton {
                    objectName: "modifyButton"
                    label: "Modify"
                    onClicked: root.modifyReservation()
                }
            }
        }
    }
    Rectangle {
        objectName: "coverLayer"
        visible: root.screenState === "loading" || root.screenState === "modal"
        x: -root.contentGroup.x
        width: root.width
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        color: "#99FFFFFF"
        TapHandler {}
        LocationsBusyIndicator {
            objectName: "busyIndicator"
            visible: root.screenState === "loading"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 80 * root.unit
            unit: root.unit
            text: root.busyText
        }
    }
}
