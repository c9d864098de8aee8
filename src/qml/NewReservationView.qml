import QtQuick
import Quorvel as Q

Q.NewReservationView {
    id: root
    promoCodeInput: promoCodeInput
    corporateDiscountNumberInput: corporateDiscountNumberInput
    velmoraInput: velmoraInput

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
        height: 36 * root.unit
        label: root.headerText
    }
    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.top: header.bottom
        anchors.bottom: buttonGroup.top
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: form.y + form.height + 8 * root.unit
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            objectName: "form"
            y: 8 * root.unit
            x: 12 * root.unit
            width: scroller.width - 24 * root.unit
            spacing: 5 * root.unit

            Text {
                objectName: "pickupLocationCaption"
                text: "Pick-up Location"
                color: "#333333"
                font.pixelSize: 13 * root.unit
                font.bold: true
            }
            FormLine {
                objectName: "pickupLocationLabel"
                width: parent.width
                unit: root.unit
                enabled: !root.modifyMode
                pressOpens: true
                text: root.pickupLocationText
                onActivated: root.choosePickupLocation()
            }
            CustomCheckBox {
                objectName: "chbDiffLoc"
                enabled: !root.modifyMode
                selected: root.diffLocSelected
                label: "Return to a different location"
                onChange: root.toggleDiffLoc()
            }
            Column {
                objectName: "returnLocationGroup"
                width: parent.width
                spacing: parent.spacing
                visible: root.diffLocSelected
                Text {
                    objectName: "returnLocationCaption"
                    text: "Return Location"
                    color: "#333333"
                    font.pixelSize: 13 * root.unit
                    font.bold: true
                }
                FormLine {
                    objectName: "returnLocationLabel"
                    width: parent.width
                    unit: root.unit
                    enabled: !root.modifyMode
                    text: root.returnLocationText
                    onActivated: root.chooseReturnLocation()
                }
            }
            Text {
                objectName: "pickupDateLabel"
                topPadding: 4 * root.unit
                text: "Pick-up Date & Time"
                color: "#333333"
                font.pixelSize: 13 * root.unit
                font.bold: true
            }
            FormLine {
                objectName: "pickupDate"
                width: parent.width
                unit: root.unit
                buttonStyle: "calendarButton"
                text: root.pickupDateText
                onActivated: root.choosePickupDate()
            }
            Text {
                objectName: "returnDateLabel"
                text: "Return Date & Time"
                color: root.returnDateLabelColor
                font.pixelSize: 13 * root.unit
                font.bold: true
            }
            FormLine {
                objectName: "returnDate"
                width: parent.width
                unit: root.unit
                buttonStyle: "calendarButton"
                text: root.returnDateText
                onActivated: root.chooseReturnDate()
            }
            Text {
                objectName: "codesCaption"
                topPadding: 4 * root.unit
                text: "Discounts & Membership (optional)"
                color: "#333333"
                font.pixelSize: 13 * root.unit
                font.bold: true
            }
            CustomTextInput {
                id: promoCodeInput
                objectName: "promoCodeInput"
                width: parent.width
                height: 30 * root.unit
                promptText: "Promotion code"
            }
            CustomTextInput {
                id: corporateDiscountNumberInput
                objectName: "corporateDiscountNumberInput"
                width: parent.width
                height: 30 * root.unit
                promptText: "Corporate discount number"
            }
            CustomTextInput {
                id: velmoraInput
                objectName: "velmoraInput"
                width: parent.width
                height: 30 * root.unit
                promptText: "Velmora number"
            }
            // Room under the buttons while the picker covers the bottom of the application.
            Item {
                objectName: "selectDateGroup"
                visible: root.currentState === "selectdate"
                width: parent.width
                height: root.dateTimeSelector ? root.dateTimeSelector.height : 0
            }
            Item {
                objectName: "modalGroup"
                visible: root.currentState === "modal"
                width: parent.width
                height: 1
            }
        }
    }
    // The get-vehicles button stays at the bottom of the screen while the form scrolls.
    Rectangle {
        id: buttonGroup
        objectName: "buttonGroup"
        anchors.bottom: parent.bottom
        x: -root.contentGroup.x
        width: root.width
        height: getVehicles.height + 16 * root.unit
        color: "#EEF2F6"
        Rectangle { width: parent.width; height: 1; color: "#C9D6E3" }
        IconButton {
            id: getVehicles
            objectName: "getVehicles"
            anchors.centerIn: parent
            width: root.contentGroup.width - 24 * root.unit
            label: "Get Vehicles"
            onClicked: root.getVehicles()
        }
    }
}
