import QtQuick
import Quorvel as Q

// An option row: the check box at the left, the description and price beside it, the
// information toggle below them and, while open, the information panel. The row draws no
// selection or hover background.
Q.UpgradeOptionsItemRenderer {
    id: row
    property real unit: 1
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 320 * unit
    implicitHeight: body.y + body.height + 10 * unit

    // The row's own `data` is its option, so its parts are given as children.
    children: [
        Item {
            anchors.fill: parent
            // Below everything: a tap on the row outside its controls selects it in the list.
            MouseArea {
                objectName: "rowArea"
                anchors.fill: parent
                onClicked: row.clicked()
            }
            CustomCheckBox {
                id: box
                objectName: "chbSelected"
                x: 10 * row.unit
                y: 12 * row.unit
                visible: row.checkBoxVisible
                enabled: row.checkBoxVisible
                selected: row.selected
                onChange: row.checkBoxChanged(box.selected)
            }
            Column {
                id: body
                x: box.x + 20 * row.unit + 10 * row.unit
                y: 10 * row.unit
                width: row.width - x - 10 * row.unit
                spacing: 3 * row.unit

                Item {
                    width: parent.width
                    height: Math.max(title.implicitHeight, price.implicitHeight)
                    Text {
                        id: title
                        objectName: "optionLabel"
                        width: parent.width - price.implicitWidth - 8 * row.unit
                        text: row.label
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "#0B3D78"
                        font.pixelSize: 15 * row.unit
                        font.bold: true
                    }
                    Text {
                        id: price
                        objectName: "optionPrice"
                        anchors.right: parent.right
                        text: row.priceText
                        textFormat: Text.PlainText
                        color: "#222222"
                        font.pixelSize: 14 * row.unit
                    }
                }
                Text {
                    objectName: "detailsLabelplatepass1"
                    text: row.caption
                    textFormat: Text.PlainText
                    color: "#005EB8"
                    font.pixelSize: 13 * row.unit
                    font.underline: true
                    height: Math.max(implicitHeight, 24 * row.unit)
                    verticalAlignment: Text.AlignVCenter
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4 * row.unit
                        onPressed: row.togglePanel()
                    }
                }
                Text {
                    objectName: "moreinfoIncremental"
                    visible: row.panelOpen
                    width: parent.width
                    text: row.panelText
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    color: "#333333"
                    font.pixelSize: 13 * row.unit
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#D5DBE2"
            }
        }
    ]
}
