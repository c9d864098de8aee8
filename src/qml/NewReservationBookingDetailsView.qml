import QtQuick
import QtQuick.Controls
import Quorvel as Q

Q.NewReservationBookingDetailsView {
    id: root

    readonly property real u: root.unit
    readonly property real gap: 10 * u

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.u
        title: root.title
        backVisible: true
        onBack: root.goBack()
    }
    ImageButton {
        id: header
        objectName: "header"
        anchors.top: bar.bottom
        width: parent.width
        height: 36 * root.u
        source: root.headerImage
        label: root.headerText
        labelColor: "#0B3D78"
        // The longer modify-mode heading shrinks to fit instead of running off both edges.
        font.bold: true
        font.pixelSize: Math.max(1, Math.min(17 * root.u,
                                             Math.floor(17 * root.u * (width - 16 * root.u) / Math.max(1, headerMetrics.advanceWidth))))
    }
    TextMetrics {
        id: headerMetrics
        font.bold: true
        font.pixelSize: 17 * root.u
        text: root.headerText
    }
    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: form.height + 2 * root.gap
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            x: root.gap
            y: root.gap
            width: scroller.width - 2 * root.gap
            spacing: 8 * root.u

            // The chosen vehicle and the way back to a new search.
            Item {
                width: parent.width
                height: summary.height
                VehicleItemRenderer2 {
                    id: summary
                    objectName: "vehicleSummary"
                    x: -root.gap
                    width: parent.width + 2 * root.gap
                    data: root.vehicle
                    singleItem: true
                    lineVisible: false
                }
                // In the band under the summary, where a list row has its go button.
                IconButton {
                    objectName: "changeVehicleButton"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 4 * root.u
                    label: "Change Vehicle"
                    onPressedChanged: if (pressed) root.changeVehicle()
                }
            }

            // The charges: the approximate total always, the breakdown in "details".
            Rectangle {
                width: parent.width
                height: charges.height + root.gap
                color: "#F2F5F8"
                border.color: "#C9D3DD"
                radius: 4 * root.u
                Column {
                    id: charges
                    x: root.gap / 2
                    y: root.gap / 2
                    width: parent.width - root.gap
                    spacing: 4 * root.u
                    BookingToggle {
                        id: rateToggle
                        objectName: "rateDetailsToggle"
                        width: parent.width
                        unit: root.u
                        arrowOnPress: true
                        caption: root.rateDetailsCaption
                        open: root.openSection === "details"
                        closedIcon: root.toggleClosedIcon
                        openIcon: root.toggleOpenIcon
                        onActivated: root.showDetails()
                    }
                    Text {
                        objectName: "upd_approxTotal"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: root.approxTotal
                        textFormat: Text.PlainText
                        color: "#0B3D78"
                        font.pixelSize: 14 * root.u
                        font.bold: true
                    }
                    Column {
                        objectName: "rateDetails"
                        visible: root.openSection === "details"
                        width: parent.width
                        spacing: 4 * root.u
                        Text {
                            objectName: "rateText"
                            width: parent.width
                            text: root.rateText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12 * root.u
                            font.bold: true
                            color: "#222222"
                        }
                        BookingChargeRows { width: parent.width; unit: root.u; model: root.mileageRows }
                        Text {
                            visible: root.isDisplayTax
                            text: "Taxes"
                            font.pixelSize: 12 * root.u
                            font.bold: true
                            color: "#0B3D78"
                        }
                        BookingChargeRows {
                            objectName: "taxRows"
                            visible: root.isDisplayTax
                            width: parent.width
                            unit: root.u
                            model: root.taxRows
                        }
                        Text {
                            visible: root.isDisplayFeesandSurCharge
                            text: "Fees and Surcharges"
                            font.pixelSize: 12 * root.u
                            font.bold: true
                            color: "#0B3D78"
                        }
                        BookingChargeRows {
                            objectName: "feeRows"
                            visible: root.isDisplayFeesandSurCharge
                            width: parent.width
                            unit: root.u
                            model: root.feeRows
                        }
                        Text {
                            visible: root.isDisplayCarOptions
                            text: "Options"
                            font.pixelSize: 12 * root.u
                            font.bold: true
                            color: "#0B3D78"
                        }
                        BookingChargeRows {
                            objectName: "optionRows"
                            visible: root.isDisplayCarOptions
                            width: parent.width
                            unit: root.u
                            model: root.optionRows
                        }
                        Rectangle { width: parent.width; height: 1; color: "#C9D3DD" }
                        BookingChargeRows {
                            objectName: "totalRows"
                            width: parent.width
                            unit: root.u
                            bold: true
                            model: root.totalRows
                        }
                    }
                }
            }

            Text {
                text: "Driver Details"
                font.pixelSize: 15 * root.u
                font.bold: true
                color: "#0B3D78"
            }
            CaptionedInput {
                width: form.width
                unit: root.u
                caption: "First Name"
                inputName: "firstname"
                text: root.firstname
                onTextChanged: root.firstname = text
            }
            CaptionedInput {
                width: form.width
                unit: root.u
                caption: "Last Name"
                inputName: "lastname"
                text: root.lastname
                onTextChanged: root.lastname = text
            }
            CaptionedInput {
                width: form.width
                unit: root.u
                caption: "E-mail"
                inputName: "email"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: root.email
                onTextChanged: root.email = text
            }
            CaptionedInput {
                width: form.width
                unit: root.u
                caption: "Phone"
                inputName: "phone"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                text: root.phone
                onTextChanged: root.phone = text
            }

            // Arriving flight, for loyalty members at the airline pick-ups.
            Column {
                objectName: "airlineBlock"
                visible: root.isAirlineVisible
                width: parent.width
                spacing: 2 * root.u
                Text {
                    text: "Arriving Airline"
                    font.pixelSize: 12 * root.u
                    color: "#444444"
                }
                CustomTextInput {
                    objectName: "arrivingAirline"
                    width: parent.width
                    height: 32 * root.u
                    promptText: "Choose Airline"
                    Binding on text {
                        when: root.airlineChosen
                        value: root.arrivingAirline
                    }
                    onTextChanged: root.arrivingAirline = text
                    // A tap opens the picker; only a chosen airline gives a code.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.openAirlineSelector()
                    }
                }
                Text {
                    text: "Flight #"
                    font.pixelSize: 12 * root.u
                    color: "#444444"
                }
                CustomTextInput {
                    objectName: "flightNumber"
                    width: parent.width
                    height: 32 * root.u
                    text: root.flightNumber
                    onTextChanged: root.flightNumber = text
                }
            }

            // Toll-service terms for Florida pick-ups.
            Column {
                objectName: "platePassBlock"
                visible: root.isPlatePass
                width: parent.width
                spacing: 4 * root.u
                BookingCheckRow {
                    objectName: "platePassRow"
                    width: parent.width
                    unit: root.u
                    boxName: "platePassCheckBox"
                    labelName: "platePassCheckBoxLabel"
                    text: root.checkBoxText
                    checked: root.platePassCheckBoxSelected
                    onToggled: (on) => root.platePassCheckBoxSelected = on
                }
                BookingToggle {
                    objectName: "platePassToggle"
                    width: parent.width
                    unit: root.u
                    caption: "PlatePass Details"
                    open: root.openSection === "platPassDetails"
                    closedIcon: root.toggleClosedIcon
                    openIcon: root.toggleOpenIcon
                    onActivated: root.showDetailsForPlatePass()
                }
                Text {
                    objectName: "platePassDetails"
                    visible: root.openSection === "platPassDetails"
                    width: parent.width
                    text: root.platePassDetailsMsg
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12 * root.u
                    color: "#333333"
                }
            }

            // The debit-card policy of the pick-up location.
            Column {
                objectName: "debitCardBlock"
                visible: root.isDisplayDebitCardInfo
                width: parent.width
                spacing: 4 * root.u
                BookingToggle {
                    objectName: "debitCardToggle"
                    width: parent.width
                    unit: root.u
                    caption: "Debit Card Policy"
                    open: root.openSection === "debitcardDetails"
                    closedIcon: root.toggleClosedIcon
                    openIcon: root.toggleOpenIcon
                    onActivated: root.showDetailsFordebitcardDetails()
                }
                Text {
                    objectName: "debitCardDetails"
                    visible: root.openSection === "debitcardDetails"
                    width: parent.width
                    text: root.debitCardPolicyText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12 * root.u
                    color: "#333333"
                }
            }

            BookingCheckRow {
                objectName: "usoptRow"
                width: parent.width
                unit: root.u
                boxName: "usoptCheckBox"
                labelName: "usoptCheckBoxLable"
                text: root.usoptCheckBoxLable
                checked: root.usoptCheckBoxSelected
                onToggled: (on) => root.usoptCheckBoxSelected = on
            }

            IconButton {
                objectName: "button"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.7
                label: root.bookButtonLabel
                onClicked: root.bookClicked()
            }
        }
    }

    // "loading" and "error": the form is covered; "loading" shows the busy indicator.
    Rectangle {
        objectName: "overlay"
        x: -root.contentGroup.x
        y: header.y
        width: root.width
        height: root.height - header.y
        visible: root.currentState === "loading" || root.currentState === "error"
        color: "#80FFFFFF"
        MouseArea { anchors.fill: parent }
        BusyIndicator {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            running: root.currentState === "loading"
            visible: running
        }
    }

    AirlineSelector {
        id: airlineSelector
        objectName: "airlineSelector"
        x: -root.contentGroup.x
        width: root.width
        height: root.height
        anchors.fill: undefined
        visible: root.currentState === "selectAirline"
        Component.onCompleted: root.attachAirlineSelector(airlineSelector)
        onDone: (event) => root.airlineSelectorDone(event)
        onCancel: (event) => root.airlineSelectorCancel(event)
    }
}
