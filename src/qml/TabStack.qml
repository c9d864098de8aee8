import QtQuick
import Quorvel as Q

// One tab's stack of screens. After a push the new screen slides in from the right over the
// picture of the screen it covered; after a pop the picture of the screen that was left slides
// out to the right. The covered screen itself is already gone while the picture moves.
Q.ViewNavigator {
    id: nav
    transitionDuration: 250

    onTransitionStarted: slide.restart()

    ParallelAnimation {
        id: slide
        NumberAnimation {
            target: nav.activeView
            property: "x"
            from: nav.viewSlideFromX
            to: 0
            duration: nav.transitionDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: nav.snapshot
            property: "x"
            from: 0
            to: nav.snapshotSlideToX
            duration: nav.transitionDuration
            easing.type: Easing.OutCubic
        }
        onFinished: nav.finishTransition()
    }
}
