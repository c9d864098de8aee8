import QtQuick
import Quorvel as Q

// The tab bar: one button per tab, its icon over its label; the selected tab stands out on a
// lighter field with a bright line at its top.
Rectangle {
    id: bar
    required property Q.TestTabProject app

    gradient: Gradient {
        GradientStop { position: 0; color: "#143d68" }
        GradientStop { position: 1; color: "#071f3b" }
    }

    Rectangle {
        width: parent.width
        height: Math.max(1, Math.round(bar.height / 65))
        color: "#3c6d9f"
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.app ? bar.app.tabs : []
            delegate: Item {
                id: tab
                required property int index
                required property var modelData
                readonly property bool selected: bar.app.selectedIndex === index
                readonly property real unit: bar.height / 65

                objectName: "tab_" + modelData.name
                width: bar.width / Math.max(1, bar.app.tabs.length)
                height: bar.height

                Rectangle {
                    objectName: "tabHighlight"
                    anchors.fill: parent
                    anchors.topMargin: 3 * tab.unit
                    anchors.leftMargin: 2 * tab.unit
                    anchors.rightMargin: 2 * tab.unit
                    anchors.bottomMargin: 3 * tab.unit
                    radius: 5 * tab.unit
                    visible: tab.selected || tapper.pressed
                    color: tab.selected ? "#2a66a3" : "#1d4f82"
                    Rectangle {
                        width: parent.width * 0.5
                        height: Math.max(2, 2 * tab.unit)
                        radius: height / 2
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: "#ffc845"
                        visible: tab.selected
                    }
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
                    y: 9 * tab.unit
                    opacity: tab.selected ? 1 : 0.72
                }

                Text {
                    objectName: "tabLabel"
                    text: tab.modelData.label
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 9 * tab.unit
                    font.pixelSize: Math.round(11 * tab.unit)
                    font.bold: tab.selected
                    color: tab.selected ? "#ffffff" : "#c3d3e6"
                }

                TapHandler {
                    id: tapper
                    onTapped: bar.app.selectTab(tab.index)
                }
            }
        }
    }
}
