import QtQuick
import Quorvel as Q

// A plain screen of the tests: fills the stack below the booking details and stands where
// the confirmation screen would show, so the data handed to it can be read.
Q.QuorvelView {
    Text { text: "probe" }
}
