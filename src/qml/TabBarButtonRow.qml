import QtQuick

// The tab bar's buttons side by side, one per entry of `tabs`, each drawn by the tab skin,
// with the tab's icon over its label; a tap selects the tab in `app`.
Row {
    id: row
    // The application (TestTabProject, or a stand-in with the same members).
    property var app
    property var tabs: []

    Repeater {
        // Made once the row has its size: tabs made before it would lay their labels out
        // again at every step of the bar's sizing, each step at another font size.
        model: row.width > 0 && row.height > 0 ? row.tabs : []
        delegate: Item {
            id: tab
            required property int index
            required property var modelData
            // The row the tab is made in (a Repeater puts its tabs into its parent).
            readonly property TabBarButtonRow group: tab.parent as TabBarButtonRow
            readonly property bool selected: tab.group && tab.group.app ? tab.group.app.selectedIndex === tab.index : false
            readonly property real unit: tab.group ? tab.group.height / 65 : 1

            objectName: "tab_" + modelData.name
            width: tab.group ? tab.group.width / Math.max(1, tab.group.tabs.length) : 0
            height: tab.group ? tab.group.height : 0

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
                onTapped: tab.group.app.selectTab(tab.index)
            }
        }
    }
}
