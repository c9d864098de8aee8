import QtQuick
import Quorvel as Q

// A vehicle-type row of the rate-shop list: the type's name and per-day price with the
// "Rate Details" toggle, and the rate details below them while expanded.
Q.MyReservationsItemRenderer {
    id: row
    property bool selected: false
    signal tapped()

    readonly property real u: row.unit
    width: ListView.view ? ListView.view.width : 320
    height: content.height + 20 * u

    states: [
        State { name: "default" },
        State { name: "details" }
    ]

    Rectangle {
        anchors.fill: parent
        color: press.pressed || row.selected ? "#D6E6F7" : "#FFFFFF"
    }
    MouseArea {
        id: press
        objectName: "rowArea"
        anchors.fill: parent
        onClicked: row.tapped()
    }
    Column {
        id: content
        x: 10 * row.u
        y: 10 * row.u
        width: row.width - 20 * row.u
        spacing: 6 * row.u

        Item {
            width: parent.width
            height: Math.max(heading.height, toggle.height)

            Column {
                id: heading
                width: parent.width - toggle.width - 8 * row.u
                spacing: 2 * row.u
                Text {
                    objectName: "title"
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    // A long type name ("Intermediate SUV" beside the toggle at 240 dpi)
                    // shrinks to fit before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(12 * row.u)
                    elide: Text.ElideRight
                    color: "#0B3D78"
                    font.pixelSize: 17 * row.u
                    font.bold: true
                }
                Text {
                    objectName: "message"
                    width: parent.width
                    text: row.perDayText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(11 * row.u)
                    elide: Text.ElideRight
                    color: "#222222"
                    font.pixelSize: 14 * row.u
                }
            }
            Item {
                id: toggle
                objectName: "rateDetailsToggle"
                anchors.right: parent.right
                anchors.verticalCenter: heading.verticalCenter
                width: toggleRow.width + 12 * row.u
                height: Math.max(toggleRow.height, 36 * row.u)

                Row {
                    id: toggleRow
                    anchors.centerIn: parent
                    spacing: 4 * row.u
                    Image {
                        objectName: "arrow"
                        anchors.verticalCenter: parent.verticalCenter
                        source: row.arrowSource
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.toggleLabel
                        textFormat: Text.PlainText
                        color: "#005EB8"
                        font.pixelSize: 13 * row.u
                        font.underline: true
                    }
                }
                // The press stays here: the list never sees it.
                MouseArea {
                    anchors.fill: parent
                    onPressed: row.showDetails()
                }
            }
        }
        Column {
            objectName: "details"
            visible: row.expanded
            width: parent.width
            spacing: 3 * row.u

            Text {
                objectName: "rateText"
                width: parent.width
                text: row.rateText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#0B3D78"
                font.pixelSize: 13 * row.u
                font.bold: true
            }
            Text {
                objectName: "descr"
                visible: text !== "" && !row.descrRepeatsMileage
                width: parent.width
                text: row.descr
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#444444"
                font.pixelSize: 12 * row.u
            }
            BreakdownRowLines {
                width: parent.width
                spacing: 3 * row.u
                unit: row.u
                rows: row.mileageRows
            }
            Text {
                visible: row.isDisplayTax
                topPadding: 4 * row.u
                text: "Taxes"
                textFormat: Text.PlainText
                color: "#0B3D78"
                font.pixelSize: 12 * row.u
                font.bold: true
            }
            BreakdownRowLines {
                objectName: "taxRows"
                width: parent.width
                spacing: 3 * row.u
                unit: row.u
                rows: row.isDisplayTax ? row.taxRows : []
            }
            Text {
                visible: row.isDisplayFeesandSurCharges
                topPadding: 4 * row.u
                text: "Fees and Surcharges"
                textFormat: Text.PlainText
                color: "#0B3D78"
                font.pixelSize: 12 * row.u
                font.bold: true
            }
            BreakdownRowLines {
                objectName: "feeRows"
                width: parent.width
                spacing: 3 * row.u
                unit: row.u
                rows: row.isDisplayFeesandSurCharges ? row.feeRows : []
            }
            Item { width: 1; height: 4 * row.u }
            BreakdownRowLines {
                objectName: "totalRows"
                width: parent.width
                spacing: 3 * row.u
                unit: row.u
                rows: row.totalRows
                color: "#0B3D78"
            }
        }
    }
    Rectangle {
        objectName: "separator"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(1, row.u)
        color: "#D9D9D9"
    }
}
