import QtQuick

// The two tappable groups with the brand's Twitter and Facebook pages, side by side.
Row {
    id: links
    property real unit: 1
    property string twitterIcon
    property string facebookIcon
    signal twitter()
    signal facebook()

    spacing: 12 * unit

    Repeater {
        model: [
            { name: "twitterGroup", icon: links.twitterIcon, caption: "Follow us" },
            { name: "facebookGroup", icon: links.facebookIcon, caption: "Like us" }
        ]
        Rectangle {
            objectName: modelData.name
            width: (links.width - links.spacing) / 2
            height: 44 * links.unit
            radius: 4 * links.unit
            color: tap.pressed ? "#DCE8F5" : "#F2F6FA"
            border.color: "#C9D6E3"
            Image {
                id: icon
                objectName: modelData.name + "Icon"
                anchors.left: parent.left
                anchors.leftMargin: 8 * links.unit
                anchors.verticalCenter: parent.verticalCenter
                width: 28 * links.unit
                height: width
                source: modelData.icon
            }
            Text {
                anchors.left: icon.right
                anchors.leftMargin: 8 * links.unit
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.caption
                color: "#0B3D78"
                font.pixelSize: 14 * links.unit
                font.bold: true
            }
            TapHandler {
                id: tap
                onTapped: index === 0 ? links.twitter() : links.facebook()
            }
        }
    }
}
