import QtQuick
import Quorvel as Q

Q.MyProfileView {
    id: root

    LocationsActionBar {
        id: bar
        objectName: "actionBar"
        x: -root.contentGroup.x
        width: root.width
        unit: root.unit
        title: root.title
    }
    Image {
        id: banner
        objectName: "titleBackground"
        anchors.top: bar.bottom
        x: -root.contentGroup.x
        width: root.width
        height: 54 * root.unit
        source: root.titleBackground
        Text {
            objectName: "fullname"
            anchors.fill: parent
            anchors.leftMargin: 16 * root.unit
            anchors.rightMargin: 16 * root.unit
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: root.fullname
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pixelSize: 20 * root.unit
            font.bold: true
        }
    }
    Column {
        id: details
        anchors.top: banner.bottom
        anchors.topMargin: 14 * root.unit
        x: 12 * root.unit
        width: parent.width - 24 * root.unit
        spacing: 8 * root.unit

        Text {
            objectName: "email"
            width: parent.width
            elide: Text.ElideRight
            text: root.email
            textFormat: Text.PlainText
            color: "#222222"
            font.pixelSize: 15 * root.unit
        }
        Text {
            objectName: "phone"
            width: parent.width
            elide: Text.ElideRight
            text: root.phone
            textFormat: Text.PlainText
            color: "#222222"
            font.pixelSize: 15 * root.unit
        }
        Text {
            objectName: "velmora"
            width: parent.width
            elide: Text.ElideRight
            text: root.velmora
            textFormat: Text.PlainText
            color: "#0B3D78"
            font.pixelSize: 15 * root.unit
            font.bold: true
        }
        Text {
            objectName: "note"
            visible: root.noteVisible
            width: parent.width
            wrapMode: Text.Wrap
            text: "You are not signed up for e-mail specials. Edit your profile to receive our best offers."
            textFormat: Text.PlainText
            color: "#666666"
            font.pixelSize: 13 * root.unit
            font.italic: true
        }
        IconButton {
            objectName: "editButton"
            width: parent.width
            label: "Edit Profile"
            onClicked: root.editProfile()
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
