import QtQuick
import Quorvel.Screens
import Quorvel as Q

// Every shared control at the running density, for screenshots. `dpiScale` (density / 160)
// comes from the test, which also lays a web view over `webViewArea`. The date-and-time
// picker docks itself at the bottom of the window.
Rectangle {
    id: gallery
    width: 320 * dpiScale
    height: 1040 * dpiScale
    color: "#F2F2F2"

    Column {
        x: 8 * dpiScale
        width: gallery.width - 16 * dpiScale
        spacing: 6 * dpiScale

        ImageButton {
            objectName: "banner"
            width: parent.width
            label: "Gallery " + (dpiScale * 160) + " dpi"
        }
        Row {
            spacing: 6 * dpiScale
            BackButton { objectName: "back" }
            BackButton { objectName: "backDisabled"; enabled: false }
            IconButton { objectName: "add"; styleName: "addButton" }
            IconButton { objectName: "location"; styleName: "locationButton" }
            IconButton { objectName: "calendar"; styleName: "calendarButton" }
        }
        Row {
            spacing: 6 * dpiScale
            IconButton { objectName: "done"; label: "Done" }
            IconButton { objectName: "cancel"; label: "Cancel"; styleName: "blackButton" }
            IconButton { objectName: "disabled"; label: "Disabled"; enabled: false }
        }
        Row {
            spacing: 10 * dpiScale
            PictureIcon { objectName: "pictureIcon"; data: ({ left: "5", right: "3" }) }
            GoButton { objectName: "goButton"; data: 42 }
        }
        SearchInput { objectName: "searchBox" }
        CustomTextInput { objectName: "promptInput"; width: parent.width; promptText: "Confirmation number" }
        CustomTextInput { objectName: "valueInput"; width: parent.width; text: "Smith" }
        Rectangle {
            objectName: "webViewArea"
            width: parent.width
            height: 90 * dpiScale
            color: "#FFFFFF"
            border.color: "#9A9A9A"
        }
        DateSelector { objectName: "dateSelector"; width: parent.width }
    }
    DateTimeSelector { objectName: "dateTimeSelector"; width: gallery.width }
}
