#pragma once

#include "platform/webview/NativeWebView.h"

#include <functional>

// Makes the app's web views: Qt WebView where the build has it, else a view that opens
// pages in the system browser. Tests install another factory (FakeWebView::install).
class WebViewBackend {
public:
    using Factory = std::function<NativeWebView*(QObject* parent)>;

    // Call before the QGuiApplication is made: sets what Qt WebView's browser engine needs
    // before the application object (and, when running as root, where that engine refuses
    // its sandbox, switches the sandbox off). The engine loads with the first web view.
    static void initialize();
    // True when the real web view was prepared by initialize().
    static bool isInitialized();

    static NativeWebView* create(QObject* parent = nullptr);
    static void setFactory(Factory factory);
    static void resetFactory();
};
