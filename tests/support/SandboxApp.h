#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class SandboxProcess;

class TestTabProject;

// The whole application in an offscreen window, talking to a running sandbox (its settings
// applied with SandboxProcess::applyToSettings), with the device position of the sandbox's
// NMEA drive unless the test sets a position source of its own.
//
//     void initTestCase() { QVERIFY(m_sandbox.start()); SandboxApp::useSandbox(m_sandbox, m_data.path()); }
//     void cleanupTestCase() { SandboxApp::resetAll(); }
//     void test() { SandboxApp a; QVERIFY(a.start()); a.app->selectTab(2); ... }
class SandboxApp {
public:
    // Settings from the settings file and the environment, then the sandbox's, and a private
    // storage folder of the test's own, in which the sandbox's privacy policy is accepted
    // already (a returning customer: the home menu opens no consent pop-up over the app).
    static void useSandbox(const SandboxProcess& sandbox, const QString& dataDir);
    // Records the sandbox's current privacy-policy version as shown and accepted.
    static void acceptPrivacyPolicy(const SandboxProcess& sandbox);
    // Forgets what the application left in the process-wide stores, seams and settings.
    static void resetAll();

    // The device seams: 320 x 480 at 160 dpi, Android (density read at start-up).
    explicit SandboxApp(const QSize& size = {320, 480});
    ~SandboxApp();
    SandboxApp(const SandboxApp&) = delete;
    SandboxApp& operator=(const SandboxApp&) = delete;

    // Builds the application and waits until it is complete; transitions are switched off.
    bool start();

    // Every warning (Qt's or ours) printed while this application lived, its quit included.
    // The destructor fails the running test when there is one: a start, a journey and a quit
    // print none.
    QStringList warnings() const;

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    TestTabProject* app = nullptr;
};
