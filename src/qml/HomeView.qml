import QtQuick
import Quorvel as Q

// The home menu: the action bar, the brand logo, the menu's label and the six buttons,
// scrolling when the screen is too short for them.
Q.HomeView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.title
    }
    Flickable {
        objectName: "menuScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: menu.height + 2 * menu.y
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: menu
            x: 16 * root.unit
            y: 14 * root.unit
            width: parent.width - 2 * x
            spacing: 10 * root.unit

            Image {
                objectName: "logo"
                anchors.horizontalCenter: parent.horizontalCenter
                source: root.logoSource
                width: Math.min(implicitWidth, parent.width * 0.7)
                fillMode: Image.PreserveAspectFit
            }
            Text {
                objectName: "menuLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "What would you like to do?"
                textFormat: Text.PlainText
                color: "#0B3D78"
                font.pixelSize: 17 * root.unit
                font.bold: true
            }
            MenuButton {
                unit: root.unit
                styleName: root.menuButtonStyleName
                objectName: "newReservation"
                label: "New Reservation"
                onClicked: root.newReservation_clickHandler()
            }
            MenuButton {
                unit: root.unit
                styleName: root.menuButtonStyleName
                objectName: "modifyCancelReservation"
                label: "Modify / Cancel Reservation"
                onClicked: root.modifyReservation()
            }
            MenuButton {
                unit: root.unit
                styleName: root.menuButtonStyleName
                objectName: "myReservation"
                label: "My Reservations"
                onClicked: root.myReservations()
            }
            MenuButton {
                unit: root.unit
                styleName: root.menuButtonStyleName
                objectName: "generalPolicies"
                label: "General Policies"
                onClicked: root.generalPolicies_clickHandler()
            }
            MenuButton {
                unit: root.unit
                styleName: root.menuButtonStyleName
                objectName: "privacyPolicy"
                label: "Privacy Policy"
                onClicked: root.privacyPolicy_clickHandler()
            }
            MenuButton {
                unit: root.unit
                objectName: "termsCondition"
                label: "Terms of Use"
                styleName: root.termsButtonStyleName
                onClicked: root.privacyPolicyTermsOfUse_clickHandler()
            }
        }
    }

    // A button of the menu, as wide as the menu it is in.
    component MenuButton: IconButton {
        id: button
        property real unit: 1
        width: parent ? parent.width : 0
        height: 44 * button.unit
    }
}
