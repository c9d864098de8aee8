import QtQuick
import Quorvel as Q

// The tab bar's look: the three-part background and one button per tab, each drawn by the
// tab skin, with the tab's icon over its label.
Q.TabbedViewNavigatorTabBarSkin {
    id: skin
    objectName: "skin"
    property Item bar
    readonly property var tabs: bar && bar.app ? bar.app.tabs : []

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
        objectName: "buttonGroup"
        anchors.fill: parent
        Repeater {
            model: skin.tabs
            delegate: Item {
                id: tab
                required property int index
                required property var modelData
                readonly property bool selected: skin.bar.app.selectedIndex === index
                readonly property real unit: skin.height / 65

                objectName: "tab_" + modelData.name
                width: skin.width / Math.max(1, skin.tabs.length)
                height: skin.height

                TabbedViewNavigatorTabBarTabSkin {
                    objectName: "tabSkin"
                    anchors.fill: parent
                    selected: tab.selected
                    pressed: tapper.pressed
                }
                Image {
                    objectName: "tabIcon"
                    source: tab.modelData.icon
                    width: 28 * tab.unit
                    height: width
                    sourceSize.width: width
                    sourceSize.height: height
                    smooth: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 10 * tab.unit
                    opacity: tab.selected ? 1 : 0.72
                }
                Text {
                    objectName: "tabLabel"
                    text: tab.modelData.label
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 9 * tab.unit
                    // Inside the selected tab's highlight (whose picture leaves a clear edge of
                    // 2 units each side): a label wider than that, the bold one of a selected
                    // tab included, shrinks to fit.
                    width: parent.width - 8 * tab.unit
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(8 * tab.unit)
                    font.pixelSize: Math.round(11 * tab.unit)
                    font.bold: tab.selected
                    color: tab.selected ? "#ffffff" : "#c3d3e6"
                }
                TapHandler {
                    id: tapper
                    onTapped: skin.bar.app.selectTab(tab.index)
                }
            }
        }
    }
}
