import QtQuick

// The rate details of a reservation screen: the mileage sentence, the taxes, the fees and
// surcharges, the mandatory total, the options with their total, and the approximate total.
Column {
    id: group
    // The confirmation or the modify screen whose rows and flags the group shows.
    required property var screen
    spacing: 4 * group.screen.unit

    ChargeRowsColumn { objectName: "mileageRows"; width: parent.width; unit: group.screen.unit; rows: group.screen.mileageRows }
    Text {
        objectName: "taxesHeading"
        visible: group.screen.isDisplayTax
        text: "Taxes"
        color: "#0B3D78"
        font.pixelSize: 13 * group.screen.unit
        font.bold: true
    }
    ChargeRowsColumn {
        objectName: "taxRows"
        visible: group.screen.isDisplayTax
        width: parent.width
        unit: group.screen.unit
        rows: group.screen.taxRows
    }
    Text {
        objectName: "feesHeading"
        visible: group.screen.isDisplayFeesandSurCharges
        text: "Fees and Surcharges"
        color: "#0B3D78"
        font.pixelSize: 13 * group.screen.unit
        font.bold: true
    }
    ChargeRowsColumn {
        objectName: "feeRows"
        visible: group.screen.isDisplayFeesandSurCharges
        width: parent.width
        unit: group.screen.unit
        rows: group.screen.feeRows
    }
    ChargeRowsColumn {
        objectName: "mandatoryTotalRows"
        width: parent.width
        unit: group.screen.unit
        bold: true
        rows: group.screen.mandatoryTotalRows
    }
    Text {
        objectName: "optionsHeading"
        visible: group.screen.isDisplayCarOptions
        text: "Options"
        color: "#0B3D78"
        font.pixelSize: 13 * group.screen.unit
        font.bold: true
    }
    ChargeRowsColumn {
        objectName: "optionRows"
        visible: group.screen.isDisplayCarOptions
        width: parent.width
        unit: group.screen.unit
        rows: group.screen.optionRows
    }
    ChargeRowsColumn {
        objectName: "optionalTotalRows"
        visible: group.screen.isDisplayCarOptions
        width: parent.width
        unit: group.screen.unit
        bold: true
        rows: group.screen.optionalTotalRows
    }
    ChargeRowsColumn {
        objectName: "approxTotalRows"
        width: parent.width
        unit: group.screen.unit
        bold: true
        textColor: "#0B3D78"
        rows: group.screen.approxTotalRows
    }
}
