import QtQuick

// Loads a control's skin with its host already set: the skin's bindings are evaluated, and its
// texts laid out, once with the host's look rather than first as a skin without a host. Until
// the control is complete its style may still change, so the skin is loaded from then on.
Loader {
    id: loader
    required property Item host
    property url skin
    property bool complete: false

    function load() {
        if (loader.complete && loader.source !== loader.skin)
            loader.setSource(loader.skin, {host: loader.host});
    }

    anchors.fill: parent
    onSkinChanged: loader.load()
    Component.onCompleted: {
        loader.complete = true;
        loader.load();
    }
}
