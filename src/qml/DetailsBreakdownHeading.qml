import QtQuick

// A group heading of a charge breakdown.
Text {
    property real unit: 1
    topPadding: 4 * unit
    textFormat: Text.PlainText
    color: "#0B3D78"
    font.pixelSize: 12 * unit
    font.bold: true
}
