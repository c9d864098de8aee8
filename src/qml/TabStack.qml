import QtQuick
import Quorvel as Q

// One tab's stack of screens. After a push the new screen slides in from the right over the
// picture of the screen it covered; after a pop the picture of the screen that was left slides
// out to the right. The covered screen itself is already gone while the picture moves.
Q.ViewNavigator {
    id: nav
    transitionDuration: 250

    onTransitionStarted: (direction) => {
        slide.direction = direction
        slide.restart()
    }

    ParallelAnimation {
        id: slide
        property int direction: 1
        NumberAnimation {
            target: nav.activeView
            property: "x"
            from: slide.direction > 0 ? nav.width : -nav.width * 0.3
            to: 0
            duration: nav.transitionDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: nav.snapshot
            property: "x"
            from: 0
            to: slide.direction > 0 ? -nav.width * 0.3 : nav.width
            duration: nav.transitionDuration
            easing.type: Easing.OutCubic
        }
        onFinished: nav.finishTransition()
    }
}
