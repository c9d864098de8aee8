import QtQuick

// The action bar of the location screens: the back button in its navigation area at the
// left and the screen's title in the middle, with a one-unit shadow.
Rectangle {
    id: bar
    property string title
    property bool backVisible: false
    property real unit: 1
    // Room kept free at the right for a button of the screen's own.
    property real rightInset: 0
    signal back()

    height: 48 * unit
    gradient: Gradient {
        GradientStop { position: 0; color: "#2A6DB5" }
        GradientStop { position: 1; color: "#0B3D78" }
    }

    BackButton {
        id: back
        objectName: "backButton"
        visible: bar.backVisible
        anchors.left: parent.left
        anchors.leftMargin: 8 * bar.unit
        anchors.verticalCenter: parent.verticalCenter
        onClicked: bar.back()
    }
    // Centred on the bar while that leaves the back button and the right inset free, else
    // as near the centre as they allow.
    Text {
        objectName: "actionBarTitle"
        readonly property real leftLimit: back.visible ? back.x + back.width + 8 * bar.unit : 8 * bar.unit
        readonly property real rightLimit: bar.width - bar.rightInset - 8 * bar.unit
        x: Math.max(leftLimit, Math.min((bar.width - implicitWidth) / 2, rightLimit - implicitWidth))
        width: Math.max(0, Math.min(implicitWidth, rightLimit - x))
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        color: "#FFFFFF"
        style: Text.Raised
        styleColor: "#062A55"
        font.pixelSize: 19 * bar.unit
        font.bold: true
    }
}
