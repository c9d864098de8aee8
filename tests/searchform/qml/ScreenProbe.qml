import QtQuick
import Quorvel as Q

// Takes the place of a screen that a form opens, so that a test reads the data it was given.
Q.QuorvelView {
    objectName: "screenProbe"
}
