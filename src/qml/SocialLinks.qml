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
            id: link
            required property var modelData
            required property int index
            // The row this group is made in (a Repeater puts its items into its parent).
            readonly property SocialLinks owner: link.parent as SocialLinks
            readonly property real unit: link.owner ? link.owner.unit : 1
            objectName: link.modelData.name
            width: link.owner ? (link.owner.width - link.owner.spacing) / 2 : 0
            height: 44 * link.unit
            radius: 4 * link.unit
            color: tap.pressed ? "#DCE8F5" : "#F2F6FA"
            border.color: "#C9D6E3"
            Image {
                id: icon
                objectName: link.modelData.name + "Icon"
                anchors.left: parent.left
                anchors.leftMargin: 8 * link.unit
                anchors.verticalCenter: parent.verticalCenter
                width: 28 * link.unit
                height: width
                source: link.modelData.icon
            }
            Text {
                anchors.left: icon.right
                anchors.leftMargin: 8 * link.unit
                anchors.verticalCenter: parent.verticalCenter
                text: link.modelData.caption
                color: "#0B3D78"
                font.pixelSize: 14 * link.unit
                font.bold: true
            }
            TapHandler {
                id: tap
                onTapped: link.index === 0 ? link.owner.twitter() : link.owner.facebook()
            }
        }
    }
}
