#pragma once

#include "platform/webview/NativeWebView.h"

// The web view of a platform without one: a page asked for while the view is shown opens in
// the system browser. It never reports a finished load.
class BrowserWebView : public NativeWebView {
    Q_OBJECT
public:
    using NativeWebView::NativeWebView;

    QString url() const override { return m_url; }
    void load(const QString& url) override;

protected:
    void placeInStage() override;
    void removeFromStage() override {}
    void applyViewPort() override {}

private:
    QString m_url;
    bool m_opened = false;
};
