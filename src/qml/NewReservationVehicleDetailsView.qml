import QtQuick
import Quorvel as Q

Q.NewReservationVehicleDetailsView {
    id: root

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
    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: page.height + 16 * root.unit

        Column {
            id: page
            width: scroller.width

            ImageButton {
                objectName: "header"
                width: parent.width
                label: root.headerText
            }
            VehicleItemRenderer2 {
                objectName: "vehicleSummary"
                visible: root.hasVehicle
                width: parent.width
                singleItem: true
                data: root.vehicle
            }
            Column {
                id: locations
                x: 12 * root.unit
                width: parent.width - 24 * root.unit
                topPadding: 10 * root.unit
                spacing: 4 * root.unit

                Text {
                    text: "Pick-up"
                    textFormat: Text.PlainText
                    color: "#0B3D78"
                    font.pixelSize: 15 * root.unit
                    font.bold: true
                }
                Text {
                    objectName: "pickupLocation"
                    width: parent.width
                    text: root.pickupLocationText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "#222222"
                    font.pixelSize: 14 * root.unit
                }
                Row {
                    visible: root.pickupInformationOffered
                    spacing: 4 * root.unit
                    Item {
                        objectName: "pickupInformationButton"
                        width: 24 * root.unit
                        height: 24 * root.unit
                        Image {
                            anchors.centerIn: parent
                            width: 12 * root.unit
                            height: 12 * root.unit
                            source: root.currentState === "pickupLocationDetails" ? root.openIcon : root.closedIcon
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.togglePickupInformation()
                        }
                    }
                    Text {
                        objectName: "detailsLabelplatepass"
                        height: 24 * root.unit
                        verticalAlignment: Text.AlignVCenter
                        text: "Important Location Information"
                        textFormat: Text.PlainText
                        color: "#005EB8"
                        font.pixelSize: 13 * root.unit
                        font.underline: true
                        MouseArea {
                            anchors.fill: parent
                            onPressed: root.togglePickupInformation()
                        }
                    }
                }
                Text {
                    objectName: "pickupInformationPanel"
                    visible: root.currentState === "pickupLocationDetails"
                    width: parent.width
                    text: root.pickupInstruction
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "#444444"
                    font.pixelSize: 13 * root.unit
                }
                Item { width: 1; height: 6 * root.unit }
                Text {
                    text: "Return"
                    textFormat: Text.PlainText
                    color: "#0B3D78"
                    font.pixelSize: 15 * root.unit
                    font.bold: true
                }
                Text {
                    objectName: "returnLocation"
                    width: parent.width
                    text: root.returnLocationText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "#222222"
                    font.pixelSize: 14 * root.unit
                }
                Row {
                    visible: root.returnInformationOffered
                    spacing: 4 * root.unit
                    Item {
                        objectName: "returnInformationButton"
                        width: 24 * root.unit
                        height: 24 * root.unit
                        Image {
                            anchors.centerIn: parent
                            width: 12 * root.unit
                            height: 12 * root.unit
                            source: root.currentState === "returnLocationDetails" ? root.openIcon : root.closedIcon
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.toggleReturnInformation()
                        }
                    }
                    Text {
                        objectName: "detailsLabelplatepass1"
                        height: 24 * root.unit
                        verticalAlignment: Text.AlignVCenter
                        text: "Important Location Information"
                        textFormat: Text.PlainText
                        color: "#005EB8"
                        font.pixelSize: 13 * root.unit
                        font.underline: true
                        MouseArea {
                            anchors.fill: parent
                            onPressed: root.toggleReturnInformation()
                        }
                    }
                }
                Text {
                    objectName: "returnInformationPanel"
                    visible: root.currentState === "returnLocationDetails"
                    width: parent.width
                    text: root.returnInstruction
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "#444444"
                    font.pixelSize: 13 * root.unit
                }
                VehicleDetailsToggle {
                    objectName: "ratedetailsFont"
                    visible: root.hasVehicle
                    unit: root.unit
                    caption: "Rate Details"
                    open: root.currentState === "details"
                    closedIcon: root.closedIcon
                    openIcon: root.openIcon
                    onPressed: root.toggleRateDetails()
                }
                Column {
                    objectName: "rateDetailsPanel"
                    visible: root.currentState === "details"
                    width: parent.width
                    spacing: 4 * root.unit

                    Text {
                        objectName: "rateText"
                        width: parent.width
                        text: root.rateText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "#0B3D78"
                        font.pixelSize: 14 * root.unit
                        font.bold: true
                    }
                    Text {
                        objectName: "rateDescription"
                        visible: text.length > 0
                        width: parent.width
                        text: root.rateDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "#444444"
                        font.pixelSize: 12 * root.unit
                    }
                    VehicleDetailsChargeRows {
                        objectName: "mileageRows"
                        unit: root.unit
                        model: root.mileageRows
                    }
                    Text {
                        visible: root.showTaxes
                        text: "Taxes"
                        textFormat: Text.PlainText
                        color: "#0B3D78"
                        font.pixelSize: 13 * root.unit
                        font.bold: true
                    }
                    VehicleDetailsChargeRows {
                        objectName: "taxRows"
                        visible: root.showTaxes
                        unit: root.unit
                        model: root.taxRows
                    }
                    Text {
                        visible: root.showFees
                        text: "Fees & Surcharges"
                        textFormat: Text.PlainText
                        color: "#0B3D78"
                        font.pixelSize: 13 * root.unit
                        font.bold: true
                    }
                    VehicleDetailsChargeRows {
                        objectName: "feeRows"
                        visible: root.showFees
                        unit: root.unit
                        model: root.feeRows
                    }
                    VehicleDetailsChargeRows {
                        objectName: "totalRows"
                        unit: root.unit
                        bold: true
                        textColor: "#0B3D78"
                        model: root.totalRows
                    }
                }
            }
            Text {
                x: 12 * root.unit
                topPadding: 12 * root.unit
                bottomPadding: 4 * root.unit
                visible: root.optionsArrived && list.count > 0
                text: "Upgrade Options"
                textFormat: Text.PlainText
                color: "#0B3D78"
                font.pixelSize: 16 * root.unit
                font.bold: true
            }
            ListView {
                id: list
                objectName: "lstUpgradeOptions"
                width: parent.width
                height: contentHeight
                interactive: false
                model: root.upgradeOptions
                delegate: UpgradeOptionsItemRenderer {
                    id: option
                    required property var modelData
                    required property int index
                    // The screen the row is in (a delegate cannot name it by its id).
                    readonly property Q.NewReservationVehicleDetailsView screen:
                        Q.QuorvelView.view as Q.NewReservationVehicleDetailsView
                    unit: option.screen ? option.screen.unit : 1
                    culture: option.screen ? option.screen.culture : ""
                    data: option.modelData
                    onClicked: option.screen.selectOption(option.index)
                }
            }
            Row {
                id: buttons
                objectName: "buttonGroup"
                x: 12 * root.unit
                topPadding: 14 * root.unit
                spacing: 10 * root.unit
                readonly property real buttonWidth: (page.width - 24 * root.unit - spacing) / 2

                IconButton {
                    objectName: "changeVehicleButton"
                    width: buttons.buttonWidth
                    label: root.changeVehicleLabel
                    onPressedChanged: if (pressed) root.changeVehicle()
                }
                IconButton {
                    objectName: "bookNowButton"
                    width: buttons.buttonWidth
                    enabled: root.hasVehicle
                    label: root.bookNowLabel
                    onClicked: root.bookNow()
                }
            }
            Item {
                objectName: "busyIndicator"
                visible: root.currentState === "loading"
                width: parent.width
                height: visible ? spinner.height + 24 * root.unit : 0
                LocationsBusyIndicator {
                    id: spinner
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12 * root.unit
                    unit: root.unit
                    text: "Loading options…"
                }
            }
        }
    }
}
