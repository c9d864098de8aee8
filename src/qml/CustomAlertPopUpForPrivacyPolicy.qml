import QtQuick
import QtQuick.Controls
import Quorvel as Q

// The consent pop-up: the warning icon, the consent text as a link to the policy page, the
// accepting label, the title, text and link line when given, then the buttons.
Q.CustomAlertPopUpForPrivacyPolicy {
    id: root

    readonly property real pad: 16 * root.unit
    readonly property real gap: 12 * root.unit
    width: Math.min(parent ? parent.width - 2 * gap : 300 * root.unit, 560 * root.unit)
    height: Math.min(column.height + 2 * pad, parent ? parent.height - 2 * gap : 480 * root.unit)

    Rectangle {
        objectName: "alertPanel"
        anchors.fill: parent
        radius: 6 * root.unit
        color: "white"
        border.color: "#9aa8b6"
        border.width: Math.round(root.unit)
    }
    Flickable {
        anchors.fill: parent
        anchors.margins: root.pad
        contentHeight: column.height
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            spacing: root.gap

            AlertText {
                textSize: root.textSize
                objectName: "titleLabel"
                visible: root.showsTitle
                text: root.title
                font.bold: true
                color: "#1f4e79"
            }
            Image {
                objectName: "warningIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                source: root.warningIconSource
            }
            AlertText {
                textSize: root.textSize
                objectName: "lblMsgForPrivacyPolicy"
                text: root.privacypolicymsg
                color: "#0b3d78"
                TapHandler { onTapped: root.redirectToSite() }
            }
            AlertText {
                textSize: root.textSize
                objectName: "taContent"
                visible: root.showsContent
                text: root.content
                height: root.appliedTextHeight > 0 ? root.appliedTextHeight : implicitHeight
                clip: root.appliedTextHeight > 0
            }
            AlertText {
                textSize: root.textSize
                objectName: "lblMsg"
                visible: root.showsMsg
                text: root.msg
                font.underline: root.linkHighlighted
                color: root.linkHighlighted ? "#0b63b6" : "#1f4e79"
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: root.setLinkHovered(true)
                    onExited: root.setLinkHovered(false)
                    onClicked: root.msgClickHandler()
                }
            }
            AlertText {
                textSize: root.textSize
                objectName: "acceptLabel"
                text: root.acceptLabel
                font.bold: true
                font.underline: true
                color: "#005EB8"
                TapHandler { onTapped: root.acceptPolicy() }
            }
            Item {
                width: parent.width
                height: 44 * root.unit

                AlertButton {
                    unit: root.unit
                    objectName: "okayButton"
                    visible: !root.twoButtons
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 200 * root.unit)
                    text: root.okayButtonLabel
                    onClicked: root.continue_clickHandler()
                }
                Row {
                    objectName: "twoButtonRow"
                    visible: root.twoButtons
                    spacing: root.gap
                    AlertButton {
                        unit: root.unit
                        objectName: "cancelButton"
                        width: (column.width - root.gap) / 2
                        text: root.cancelButtonLabel
                        secondary: true
                        onClicked: root.cancel_clickHandler()
                    }
                    AlertButton {
                        unit: root.unit
                        objectName: "okayButton"
                        width: (column.width - root.gap) / 2
                        text: root.okayButtonLabel
                        onClicked: root.continue_clickHandler()
                    }
                }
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
    component AlertButton: Button {
        id: control
        required property real unit
        property bool secondary: false
        height: 44 * control.unit
        font.pixelSize: 18 * control.unit
        font.bold: true
        contentItem: Text {
            text: control.text
            font: control.font
            color: control.secondary ? "#1f4e79" : "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 4 * control.unit
            color: control.secondary ? (control.down ? "#dde3ea" : "#eef1f4") : (control.down ? "#163a5b" : "#1f4e79")
            border.color: "#1f4e79"
            border.width: control.secondary ? Math.round(control.unit) : 0
        }
    }
}
