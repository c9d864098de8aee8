import QtQuick
import Quorvel as Q

// The action bar's look: the three-part background, then from the bottom up the title
// group, the navigation and action groups and the title text with its shadow.
Q.ActionBarSkin {
    id: skin
    objectName: "skin"
    navigationGroup: navigation
    titleGroup: titleGroupRow
    actionGroup: action
    titleDisplay: title

    BarSkinBackground {
        objectName: "background"
        anchors.fill: parent
        leftImage: skin.leftImage
        middleImage: skin.middleImage
        rightImage: skin.rightImage
        leftWidth: skin.leftPartWidth
        rightWidth: skin.rightPartWidth
    }
    Row {
        id: titleGroupRow
        objectName: "titleGroup"
        leftPadding: skin.layoutTitleGroupHorizontalPadding
        rightPadding: skin.layoutTitleGroupHorizontalPadding
    }
    Row {
        id: navigation
        objectName: "navigationGroup"
    }
    Row {
        id: action
        objectName: "actionGroup"
    }
    Q.TitleDisplayComponent {
        id: title
        objectName: "actionBarTitle"
        text: skin.host ? skin.host.title : ""
        font: skin.host ? skin.host.titleFont : Qt.font({})

        Text {
            objectName: "titleShadow"
            y: -1
            width: title.width
            height: title.height
            text: title.shownText
            textFormat: Text.PlainText
            font: title.font
            color: skin.host ? skin.host.textShadowColor : "black"
            opacity: skin.host ? skin.host.textShadowAlpha : 1
        }
        Text {
            objectName: "titleField"
            width: title.width
            height: title.height
            text: title.shownText
            textFormat: Text.PlainText
            font: title.font
            color: skin.host ? skin.host.titleColor : "white"
        }
    }
}
