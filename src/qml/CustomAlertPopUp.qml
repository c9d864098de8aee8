import QtQuick
import QtQuick.Controls
import Quorvel as Q

// The alert: a white panel with the title, the text (scrolling when it is taller than the
// alert may be), the link line and the buttons after the text.
Q.CustomAlertPopUp {
    id: root

    readonly property real pad: 16 * root.unit
    readonly property real gap: 12 * root.unit
    readonly property real areaHeight: parent ? parent.height : 480
    readonly property real heightLimit: Math.min(areaHeight - 2 * gap,
                                                 maximumHeight > 0 ? maximumHeight : areaHeight)
    // Everything but the text, which takes what is left.
    readonly property real fixedHeight: 2 * pad
        + (titleLabel.visible ? titleLabel.implicitHeight + gap : 0)
        + (lblMsg.visible ? lblMsg.implicitHeight + gap : 0)
        + buttons.implicitHeight
        + (taContent.visible ? gap : 0)
    readonly property real textHeight: root.appliedTextHeight > 0 ? root.appliedTextHeight : taContent.implicitHeight

    width: Math.min(parent ? parent.width - 2 * gap : 300 * root.unit, 560 * root.unit)
    height: Math.min(fixedHeight + (taContent.visible ? textHeight : 0), heightLimit)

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
        spacing: root.gap

        Text {
            id: titleLabel
            objectName: "titleLabel"
            width: parent.width
            visible: root.showsTitle
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: root.textSize
            font.bold: true
            color: "#1f4e79"
        }

        Flickable {
            id: scroller
            objectName: "contentScroller"
            width: parent.width
            visible: root.showsContent
            height: Math.max(0, root.height - root.fixedHeight)
            contentWidth: width
            contentHeight: taContent.height
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Text {
                id: taContent
                objectName: "taContent"
                width: scroller.width
                height: root.textHeight
                text: root.content
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: lineCount > 1 ? Text.AlignLeft : Text.AlignHCenter
                font.pixelSize: root.textSize
                color: "#222222"
                clip: root.appliedTextHeight > 0
            }
        }

        Text {
            id: lblMsg
            objectName: "lblMsg"
            width: parent.width
            visible: root.showsMsg
            text: root.msg
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: root.textSize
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

        Item {
            id: buttons
            width: parent.width
            implicitHeight: 44 * root.unit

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
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: root.gap

                AlertButton {
                    unit: root.unit
                    objectName: "cancelButton"
                    width: (buttons.width - root.gap) / 2
                    text: root.cancelButtonLabel
                    secondary: true
                    onClicked: root.cancel_clickHandler()
                }
                AlertButton {
                    unit: root.unit
                    objectName: "okayButton"
                    width: (buttons.width - root.gap) / 2
                    text: root.okayButtonLabel
                    onClicked: root.continue_clickHandler()
                }
            }
        }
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
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: 4 * control.unit
            color: control.secondary ? (control.down ? "#dde3ea" : "#eef1f4")
                                     : (control.down ? "#163a5b" : "#1f4e79")
            border.color: "#1f4e79"
            border.width: control.secondary ? Math.round(control.unit) : 0
        }
    }
}
