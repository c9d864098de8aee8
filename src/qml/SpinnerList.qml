import QtQuick
import QtQuick.Controls
import Quorvel as Q

// One spinner list (a wheel) whose background is the skin that the style sheet attaches to
// spinner lists.
Tumbler {
    id: list
    background: Loader {
        source: Q.SkinStyleSheet.skinUrl("SpinnerList", "", Q.SkinStyleSheet.revision)
    }
}
