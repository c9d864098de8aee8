#pragma once

#include "platform/webview/NativeWebView.h"

#include <QStringList>

// A web view for tests: it loads nothing by itself. A test ends a load with finishLoad
// (or failLoad), and follows a link inside the page with followLink.
class FakeWebView : public NativeWebView {
    Q_OBJECT
public:
    using NativeWebView::NativeWebView;

    QString url() const override { return m_url; }
    void load(const QString& url) override;

    // Every address asked for, in order (links followed inside the page included).
    QStringList loads() const { return m_loads; }
    bool isLoading() const { return m_loading; }
    // How often the view was placed into a window and taken off one.
    int placements() const { return m_placements; }
    int removals() const { return m_removals; }

    void finishLoad();
    void failLoad();
    void followLink(const QString& url);

    // Every fake made while the fake factory is installed, in order of creation.
    static QList<QPointer<FakeWebView>>& created();
    // Makes WebViewBackend create fakes (until WebViewBackend::resetFactory).
    static void install();

protected:
    void placeInStage() override { ++m_placements; }
    void removeFromStage() override { ++m_removals; }
    void applyViewPort() override {}

private:
    QString m_url;
    QStringList m_loads;
    bool m_loading = false;
    int m_placements = 0;
    int m_removals = 0;
};
