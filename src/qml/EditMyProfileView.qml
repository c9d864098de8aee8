import QtQuick
import Quorvel as Q

Q.EditMyProfileView {
    id: root
    firstnameInput: firstname
    lastnameInput: lastname
    emailInput: email
    phoneInput: phone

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
    Image {
        id: banner
        objectName: "titleBackground"
        anchors.top: bar.bottom
        x: -root.contentGroup.x
        width: root.width
        height: 36 * root.unit
        source: root.titleBackground
        Text {
            anchors.fill: parent
            anchors.leftMargin: 16 * root.unit
            verticalAlignment: Text.AlignVCenter
            text: "EDIT PROFILE"
            color: "#FFFFFF"
            font.pixelSize: 16 * root.unit
            font.bold: true
        }
    }
    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: form.height + 24 * root.unit
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            y: 12 * root.unit
            x: 12 * root.unit
            width: scroller.width - 24 * root.unit
            spacing: 8 * root.unit

            FieldLabel {
                unit: root.unit
                objectName: "firstnameLabel"
                text: "First name"
            }
            CustomTextInput {
                id: firstname
                objectName: "firstname"
                width: parent.width
                height: 34 * root.unit
                promptText: "First name"
            }
            FieldLabel {
                unit: root.unit
                objectName: "lastnameLabel"
                text: "Last name"
            }
            CustomTextInput {
                id: lastname
                objectName: "lastname"
                width: parent.width
                height: 34 * root.unit
                promptText: "Last name"
            }
            FieldLabel {
                unit: root.unit
                objectName: "emailLabel"
                text: "E-mail address"
            }
            CustomTextInput {
                id: email
                objectName: "email"
                width: parent.width
                height: 34 * root.unit
                promptText: "E-mail address"
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            FieldLabel {
                unit: root.unit
                objectName: "phoneLabel"
                text: "Phone number"
            }
            CustomTextInput {
                id: phone
                objectName: "phone"
                width: parent.width
                height: 34 * root.unit
                promptText: "Phone number"
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            Row {
                width: parent.width
                spacing: 8 * root.unit
                CustomCheckBox {
                    id: box
                    objectName: "checkBox"
                    anchors.verticalCenter: parent.verticalCenter
                    selected: root.sendEmails
                    onChange: root.specialsCheckboxClickHandler()
                }
                Text {
                    objectName: "checkBoxLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - box.width - parent.spacing
                    wrapMode: Text.Wrap
                    text: "Send me e-mail specials and offers"
                    color: "#222222"
                    font.pixelSize: 14 * root.unit
                    TapHandler { onTapped: root.specialsCheckboxClickHandler() }
                }
            }
            IconButton {
                objectName: "saveButton"
                width: parent.width
                label: "Save Profile"
                onClicked: root.updateProfile()
            }
            SocialLinks {
                objectName: "socialLinks"
                width: parent.width
                unit: root.unit
                twitterIcon: root.twitterIcon
                facebookIcon: root.facebookIcon
                onTwitter: root.twitterHandler()
                onFacebook: root.facebookHandler()
            }
        }
    }

    // The caption above a field, which stays when the field holds a value.
    component FieldLabel: Text {
        id: label
        property real unit: 1
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: "#222222"
        font.pixelSize: 13 * label.unit
        font.bold: true
    }
}
