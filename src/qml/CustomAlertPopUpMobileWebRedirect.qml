import QtQuick
import Quorvel as Q

// The redirect cover: a white panel with the title and text when given and the message as a
// link; no buttons.
Q.CustomAlertPopUpMobileWebRedirect {
    id: root

    readonly property real pad: 16 * root.unit
    width: Math.min(parent ? parent.width - 24 * root.unit : 300 * root.unit, 560 * root.unit)
    height: column.height + 2 * pad

    Rectangle {
        objectName: "alertPanel"
        anchors.fill: parent
        radius: 6 * root.unit
        color: "white"
        border.color: "#9aa8b6"
        border.width: Math.round(root.unit)
    }
    Column {
        id: column
        x: root.pad
        y: root.pad
        width: root.width - 2 * root.pad
        spacing: 12 * root.unit

        AlertText {
            textSize: root.textSize
            objectName: "titleLabel"
            visible: root.showsTitle
            text: root.title
            font.bold: true
            color: "#1f4e79"
        }
        AlertText {
            textSize: root.textSize
            objectName: "taContent"
            visible: root.showsContent
            text: root.content
            height: root.appliedTextHeight > 0 ? root.appliedTextHeight : implicitHeight
            clip: root.appliedTextHeight > 0
        }
        // The link line stays even without a text or an address.
        AlertText {
            textSize: root.textSize
            objectName: "lblMsg"
            text: root.msg
            font.underline: true
            color: "#0b63b6"
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onExited: root.setLinkHovered(false)
                onClicked: root.msgClickHandler()
            }
        }
    }

    component AlertText: Text {
        id: alertText
        required property real textSize
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: alertText.textSize
        color: "#222222"
    }
}
