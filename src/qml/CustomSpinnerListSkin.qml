import QtQuick
import Quorvel as Q

// A spinner list's background: black edges and metallic bars at its sides.
Q.CustomSpinnerListSkin {
    objectName: "listSkin"
}
