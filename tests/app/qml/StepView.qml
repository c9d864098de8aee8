import QtQuick
import QuorvelAppTest as T

T.StepView {
    Text {
        objectName: "stepLabel"
        anchors.centerIn: parent
        text: "Booking step"
        font.pixelSize: 18
    }
}
