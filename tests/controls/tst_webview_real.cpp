#include "ControlsHarness.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "config/Settings.h"
#include "core/web/WebViewComponent.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/webview/QtNativeWebView.h"
#include "platform/webview/WebViewBackend.h"

#include <QGuiApplication>
#include <QHttpServer>
#include <QtTest>
#include <cstring>
#include <link.h>

namespace {

// True when a library whose file name contains `name` is loaded into this process.
bool libraryLoaded(const char* name)
{
    struct Search {
        const char* name;
        bool found;
    } search{name, false};
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
            s->found = true;
        return 0;
    }, &search);
    return search.found;
}

// Qt's warnings about how the browser engine was started, recorded while a test runs.
QStringList g_engineStartWarnings;
QtMessageHandler g_testHandler = nullptr;

void recordEngineStart(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("WebEngine")))
        g_engineStartWarnings.append(message);
    g_testHandler(type, context, message);
}

} // namespace

// The web view component on the real Qt WebView, headless, showing pages that the test
// serves itself on 127.0.0.1.
class TestRealWebView : public QObject {
    Q_OBJECT

    QHttpServer m_server;
    quint16 m_port = 0;

    QString address(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)); }

    static bool near(QRgb pixel, QRgb wanted)
    {
        return qAbs(qRed(pixel) - qRed(wanted)) < 24 && qAbs(qGreen(pixel) - qGreen(wanted)) < 24
            && qAbs(qBlue(pixel) - qBlue(wanted)) < 24;
    }

    // A grab right after a load may show nothing yet: wait until the page's colour shows.
    static bool waitForColour(QQuickWindow* window, QPoint at, QRgb wanted, QImage* shot)
    {
        for (int i = 0; i < 200; ++i) {
            *shot = window->grabWindow();
            if (near(shot->pixel(at), wanted))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_server.route("/first", [] {
            return QHttpServerResponse("text/html",
                "<html><body style=\"margin:0;background:#1E90FF\">"
                "<a id=\"next\" href=\"/second\" style=\"display:block;height:200px;background:#FF8800;"
                "font:40px sans-serif;color:#000\">Next page</a></body></html>");
        });
        m_server.route("/second", [] {
            return QHttpServerResponse("text/html",
                "<html><body style=\"margin:0;background:#22AA44;font:30px sans-serif\">Second page</body></html>");
        });
        // A red box of 100 x 50 CSS pixels at the page's top left, a link to the next page below.
        const auto boxPage = [](const QByteArray& next) {
            return QByteArray("<html><body style=\"margin:0;background:#FFFFFF\">"
                              "<div style=\"width:100px;height:50px;background:#CC0000\"></div>"
                              "<a href=\"") + next + "\" style=\"display:block;width:100px;height:40px;background:#0000CC\">Next</a>"
                              "</body></html>";
        };
        // The next page on another host name of the same server: the zoom outlives a change of host.
        m_server.route("/box", [this, boxPage] {
            return QHttpServerResponse("text/html", boxPage(QByteArray("http://localhost:") + QByteArray::number(m_port) + "/box2"));
        });
        m_server.route("/box2", [boxPage] { return QHttpServerResponse("text/html", boxPage("/box")); });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(m_port != 0);
        QVERIFY2(WebViewBackend::isInitialized(), "the web view was not prepared before the application");
        // Prepared, but the browser engine is loaded only with the first web view.
        QVERIFY2(!libraryLoaded("libQt6WebEngineCore"), "the browser engine was loaded before a web view was made");
        QVERIFY2(!libraryLoaded("qtwebview_webengine"), "Qt WebView's plugin was loaded before a web view was made");
        g_testHandler = qInstallMessageHandler(recordEngineStart);
    }

    void loadFollowToggleDestroy()
    {
        ControlsHarness h(320, 480);
        WebViewComponent c;
        QSignalSpy complete(&c, &WebViewComponent::complete);
        const QRectF rect(10, 40, 300, 400);
        c.createWebView(rect, h.window.get(), address("/first"));
        auto* view = qobject_cast<QtNativeWebView*>(c.webView());
        QVERIFY2(view && view->item(), "the real web view was not made");
        QVERIFY(libraryLoaded("libQt6WebEngineCore"));
        // Loaded late, the engine finds what it needs set before the application: no warning.
        QVERIFY2(g_engineStartWarnings.isEmpty(), qPrintable(g_engineStartWarnings.join(QLatin1Char('\n'))));
        QVERIFY(complete.wait(60000));
        QCOMPARE(complete.count(), 1);
        QCOMPARE(view->url(), address("/first"));

        // Placed in its rectangle of the window, drawn over it.
        QQuickItem* item = view->item();
        QCOMPARE(item->window(), h.window.get());
        QCOMPARE(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())), rect);
        QImage shot;
        QVERIFY2(waitForColour(h.window.get(), QPoint(160, 140), 0xFF8800, &shot), "the page never showed");
        QVERIFY(near(shot.pixel(160, 20), 0xFFFFFF));  // above the rectangle: the window
        QVERIFY(near(shot.pixel(5, 300), 0xFFFFFF));   // left of it
        QVERIFY(near(shot.pixel(160, 400), 0x1E90FF)); // the page below its link
        h.screenshot(QStringLiteral("webview-first"));

        // A tap on the link loads the next page in the same view: a second "complete".
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, QPoint(160, 140));
        QVERIFY(complete.wait(60000));
        QCOMPARE(complete.count(), 2);
        QCOMPARE(view->url(), address("/second"));
        QVERIFY2(waitForColour(h.window.get(), QPoint(160, 300), 0x22AA44, &shot), "the second page never showed");
        h.screenshot(QStringLiteral("webview-second"));

        // Hidden and shown again: the same view with the same page, no new load.
        c.toggleWebView(h.window.get());
        QVERIFY(!item->isVisible());
        QVERIFY(waitForColour(h.window.get(), QPoint(160, 300), 0xFFFFFF, &shot));
        c.toggleWebView(h.window.get());
        QVERIFY(item->isVisible());
        QCOMPARE(c.webView(), view);
        QCOMPARE(view->url(), address("/second"));
        QVERIFY(waitForColour(h.window.get(), QPoint(160, 300), 0x22AA44, &shot));
        QTest::qWait(300);
        QCOMPARE(complete.count(), 2);

        // Dropped: off the window and gone.
        QPointer<QQuickItem> gone = item;
        c.destroyWebView();
        QVERIFY(!c.webView());
        QTRY_VERIFY(!gone);
        QVERIFY(waitForColour(h.window.get(), QPoint(160, 300), 0xFFFFFF, &shot));
    }

    // Pages are drawn at the density's scale (the engine is given it as its zoom), the first
    // page and the next one in the same view, on another host: a box of 100 x 50 CSS pixels
    // covers 200 x 100 window pixels at 320 dpi.
    void pagesFollowTheDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("scale");
        QTest::newRow("160") << 160 << 1.0;
        QTest::newRow("240") << 240 << 1.5;
        QTest::newRow("320") << 320 << 2.0;
    }
    void pagesFollowTheDensity()
    {
        QFETCH(int, dpi);
        QFETCH(double, scale);
        DPIUtil::dpi = dpi;
        const auto restore = qScopeGuard([] { DPIUtil::dpi = 160; });
        ControlsHarness h(int(320 * scale), int(480 * scale));
        WebViewComponent c;
        QSignalSpy complete(&c, &WebViewComponent::complete);
        const QPoint origin(0, int(40 * scale));
        c.createWebView(QRectF(origin, QSizeF(320 * scale, 440 * scale)), h.window.get(), address("/box"));
        auto* view = qobject_cast<QtNativeWebView*>(c.webView());
        QVERIFY(view && view->engineView());
        QCOMPARE(view->zoomFactor(), scale);
        QCOMPARE(view->engineView()->property("zoomFactor").toReal(), scale);
        // The red box's extent, along its top row and down its left column.
        const auto boxSize = [&](const QImage& shot) {
            int w = 0, hh = 0;
            while (near(shot.pixel(origin.x() + w, origin.y() + 2), 0xCC0000))
                ++w;
            while (near(shot.pixel(origin.x() + 2, origin.y() + hh), 0xCC0000))
                ++hh;
            return QSize(w, hh);
        };
        const QSize wanted(int(std::lround(100 * scale)), int(std::lround(50 * scale)));
        for (int page = 0; page < 2; ++page) {
            QVERIFY(complete.wait(60000));
            QImage shot;
            QVERIFY2(waitForColour(h.window.get(), origin + QPoint(2, 2), 0xCC0000, &shot), "the page never showed");
            // The whole box, drawn at once or in the next frames.
            for (int i = 0; i < 50 && boxSize(shot) != wanted; ++i) {
                QTest::qWait(100);
                shot = h.window->grabWindow();
            }
            QCOMPARE(boxSize(shot), wanted);
            h.screenshot(QStringLiteral("webview-zoom-%1-%2").arg(dpi).arg(page + 1));
            if (page == 0) // the link below the box: the next page, in the same view
                QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, origin + QPoint(int(50 * scale), int(70 * scale)));
        }
        QCOMPARE(view->url(), QStringLiteral("http://localhost:%1/box2").arg(m_port));
        QCOMPARE(view->engineView()->property("zoomFactor").toReal(), scale);
        c.destroyWebView();
    }

    // A page of the sandbox over HTTPS, under the settings of the run command: its own
    // certificate, which no authority issued, is trusted because it is the trusted_certificate
    // setting's. With another certificate in that setting (or none) the same page fails.
    void sandboxPageTrustsExactlyTheSettingsCertificate_data()
    {
        QTest::addColumn<QString>("trusted"); // "own", "other" or "none"
        QTest::addColumn<bool>("loads");
        QTest::newRow("the sandbox's certificate") << "own" << true;
        QTest::newRow("another sandbox's certificate") << "other" << false;
        QTest::newRow("no setting") << "none" << false;
    }
    void sandboxPageTrustsExactlyTheSettingsCertificate()
    {
        QFETCH(QString, trusted);
        QFETCH(bool, loads);
        SandboxProcess sandbox;
        QVERIFY2(sandbox.start(), qPrintable(sandbox.errorString()));
        SandboxProcess other;
        if (trusted == QLatin1String("other"))
            QVERIFY2(other.start(), qPrintable(other.errorString()));
        SandboxSettings::apply(sandbox);
        const QString certificate = trusted == QLatin1String("own")     ? sandbox.certificatePath()
                                    : trusted == QLatin1String("other") ? other.certificatePath()
                                                                        : QString();
        Settings::setValue(QStringLiteral("trusted_certificate"), certificate);
        ControlsHarness h(320, 480);
        WebViewComponent c;
        c.createWebView(QRectF(0, 40, 320, 440), h.window.get(), sandbox.origin() + "/mobile/PrivacyPolicy.aspx");
        auto* view = qobject_cast<QtNativeWebView*>(c.webView());
        QVERIFY(view);
        QSignalSpy finished(view, &NativeWebView::loadFinished);
        QSignalSpy complete(&c, &WebViewComponent::complete);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().at(0).toBool(), loads);
        QCOMPARE(complete.count(), loads ? 1 : 0);
        if (loads) {
            // The page's text is drawn: dark pixels in the view's area.
            bool drawn = false;
            for (int i = 0; i < 200 && !drawn; ++i) {
                const QImage shot = h.window->grabWindow();
                for (int y = 60; y < 300 && !drawn; y += 2)
                    for (int x = 0; x < 320 && !drawn; ++x)
                        drawn = qGray(shot.pixel(x, y)) < 100;
                if (!drawn)
                    QTest::qWait(100);
            }
            QVERIFY2(drawn, "the sandbox's page never showed");
            h.screenshot(QStringLiteral("webview-sandbox-page"));
        }
        c.destroyWebView();
        Settings::reset();
    }

    void cleanupTestCase()
    {
        QTest::qWait(100);
        QVERIFY2(g_engineStartWarnings.isEmpty(), qPrintable(g_engineStartWarnings.join(QLatin1Char('\n'))));
        qInstallMessageHandler(g_testHandler);
    }
};

int main(int argc, char* argv[])
{
    // As in the app: the web view is prepared before the application object.
    WebViewBackend::initialize();
    QGuiApplication app(argc, argv);
    TestRealWebView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview_real.moc"
