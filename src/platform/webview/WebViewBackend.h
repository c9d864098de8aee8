#pragma once

#include "platform/webview/NativeWebView.h"

#include <functional>

// Makes the app's web views: Qt WebView where the build has it, else a view that opens
// pages in the system browser. Tests install another factory (FakeWebView::install).
class WebViewBackend {
public:
    using Factory = std::function<NativeWebView*(QObject* parent)>;

    // Call before the QGuiApplication is made: prepares Qt WebView (and, when running as
    // root, where its browser engine refuses its sandbox, switches that sandbox off).
    static void initialize();
    // True when the real web view was prepared by initialize().
    static bool isInitialized();

    static NativeWebView* create(QObject* parent = nullptr);
    static void setFactory(Factory factory);
    static void resetFactory();
};
