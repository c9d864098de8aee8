import QtQuick
import Quorvel as Q

Q.Brisklane {
    id: root
    brdInput: brd
    dateSelector: dateSelector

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
    // Scrolls, so that the fields stay reachable below the date selector.
    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        x: -root.contentGroup.x
        width: root.width
        clip: true
        contentWidth: width
        contentHeight: page.height + 12 * root.unit
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: page
            width: scroller.width

            Image {
                objectName: "buttonGroup"
                width: parent.width
                height: 36 * root.unit
                source: root.titleBackground
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 16 * root.unit
                    verticalAlignment: Text.AlignVCenter
                    text: "EXPRESS CHECK-IN"
                    color: "#FFFFFF"
                    font.pixelSize: 16 * root.unit
                    font.bold: true
                }
            }
            // Shown in the state "selectdate", directly after the header group.
            Item {
                objectName: "dateSelectorGroup"
                visible: root.currentState === "selectdate"
                width: parent.width
                height: dateSelector.height
                DateSelector {
                    id: dateSelector
                    objectName: "dateSelector"
                    width: parent.width
                    height: implicitHeight
                }
            }
            Column {
                id: form
                x: root.contentGroup.x + 12 * root.unit
                width: root.contentGroup.width - 24 * root.unit
                topPadding: 12 * root.unit
                spacing: 8 * root.unit

                CustomTextInput {
                    objectName: "firstname"
                    width: parent.width
                    height: 34 * root.unit
                    promptText: "First name"
                }
                CustomTextInput {
                    objectName: "lastname"
                    width: parent.width
                    height: 34 * root.unit
                    promptText: "Last name"
                }
                CustomTextInput {
                    objectName: "email"
                    width: parent.width
                    height: 34 * root.unit
                    promptText: "E-mail address"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                CustomTextInput {
                    objectName: "phone"
                    width: parent.width
                    height: 34 * root.unit
                    promptText: "Phone number"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                CustomTextInput {
                    id: brd
                    objectName: "brd"
                    width: parent.width
                    height: 34 * root.unit
                    promptText: "Date of birth (MM/DD/YYYY)"
                    MouseArea {
                        objectName: "brdArea"
                        anchors.fill: parent
                        onClicked: root.selectDate()
                    }
                }
                IconButton {
                    objectName: "nextButton"
                    width: parent.width
                    label: "Continue"
                    onClicked: root.next()
                }
            }
        }
    }
}
