/*
 * Loads Gallery.qml into a harness window once per data row, fills its two date panels and lays a
 * web view over one area, then checks layout and pixels before saving the picture. The density,
 * the clock and the app window are process-wide state, so they are set before the scene is built
 * and put back in cleanup. Checks on sizes, wheels and page pixels poll, because these settle only
 * while events run.
 */
#include "ControlsHarness.h"
#include "core/components/DatePanel.h"
#include "core/web/WebViewComponent.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/webview/WebViewBackend.h"
#include "utils/IcuDateFormat.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QtTest>

// The gallery of every shared control, shown at 160, 240 and 320 dpi and saved as
// screenshots (<build>/screenshots/controls/gallery-<dpi>.png).
class TestGallery : public QObject {
    Q_OBJECT

    static bool wheelsAtRest(QQuickItem* root)
    {
        // Walks the visual tree depth first and stops at the first moving wheel. The root itself
        // is not tested, only what lies below it. An item without a "moving" property yields an
        // invalid variant, which reads as false and so counts as resting.
        for (QQuickItem* item : root->childItems()) {
            if (item->objectName().startsWith(QLatin1String("wheel_")) && item->property("moving").toBool())
                return false;
            if (!wheelsAtRest(item))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void cleanup()
    {
        // Qt Test runs this after each data row, also when a check has failed and left the test
        // early, so no density or clock leaks into the next row.
        DPIUtil::dpi = 160;
        Device::reset();
    }

    void gallery_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void gallery()
    {
        QFETCH(int, dpi);
        DPIUtil::dpi = dpi;
        const double scale = dpi / 160.0;
        // The window grows with the density: 240 dpi gives a scale of 1.5 and a window of 480 by
        // 1560 pixels.
        const QSize size(int(320 * scale), int(1040 * scale));
        ControlsHarness h(size.width(), size.height());
        Device::setAppWindow(h.window.get());
        // The date wheels' today, so that every picture shows the same rows.
        const QDate today(2031, 3, 6);
        Device::setClock([today] { return QDateTime(today, QTime(11, 0)).toMSecsSinceEpoch(); });
        // Set before create(), so that the bindings in the QML find the value on their first
        // evaluation.
        h.engine->rootContext()->setContextProperty(QStringLiteral("dpiScale"), scale);
        QQmlComponent component(h.engine.get(), QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/Gallery.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        // This sets only the visual parent. The unique_ptr still owns the item and, being declared
        // after the harness, deletes it before the window goes.
        root->setParentItem(h.window->contentItem());

        auto* dateSelector = qobject_cast<DatePanel*>(ControlsHarness::child(root, "dateSelector"));
        auto* dateTimeSelector = qobject_cast<DatePanel*>(ControlsHarness::child(root, "dateTimeSelector"));
        QVERIFY(dateSelector && dateTimeSelector);
        dateSelector->dateControl()->setSelectedDate(QDateTime(QDate(1984, 11, 30), QTime(0, 0)));
        dateTimeSelector->dateControl()->setSelectedDate(QDateTime(today.addDays(1), QTime(9, 0)));

        // The web view over its area, showing a page of its own.
        QQuickItem* area = ControlsHarness::child(root, "webViewArea");
        WebViewComponent web;
        QSignalSpy complete(&web, &WebViewComponent::complete);
        const QRectF rect = area->mapRectToScene(QRectF(1, 1, area->width() - 2, area->height() - 2));
        // A single arg() call replaces only the lowest-numbered marker, %1, with the font size (24
        // at 240 dpi). The %23 stays as the URL escape for "#"; a second arg() call would
        // overwrite it.
        web.createWebView(rect, h.window.get(),
                          QStringLiteral("data:text/html,<body style='margin:0;font:%1px sans-serif;background:%23E8F1FA'>"
                                         "<b>Web view</b><br>General policies</body>")
                              .arg(int(16 * scale)));
        QVERIFY(complete.wait(60000));

        // Every control is there and lies inside the window, none of them empty.
        const QStringList names{"banner", "back", "backDisabled", "add", "location", "calendar", "done", "cancel",
                                "disabled", "pictureIcon", "goButton", "searchBox", "promptInput", "valueInput",
                                "webViewArea", "dateSelector", "dateTimeSelector"};
        const QRectF window(0, 0, h.window->width(), h.window->height());
        for (const QString& name : names) {
            QQuickItem* item = ControlsHarness::child(root, name);
            QVERIFY2(item, qPrintable(name));
            QTRY_VERIFY2(item->width() > 0 && item->height() > 0, qPrintable(name));
            const QRectF inWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(window.contains(inWindow), qPrintable(name));
        }
        // The docked picker lies below everything else, on the window's bottom edge.
        QTRY_COMPARE(dateTimeSelector->y() + dateTimeSelector->height(), qreal(size.height()));
        QVERIFY(dateSelector->mapToScene(QPointF(0, dateSelector->height())).y() <= dateTimeSelector->y());
        QTRY_VERIFY(wheelsAtRest(root));
        // The web page shows in its rectangle (its grab may be blank right after the load).
        QImage shot;
        // Three quarters of the way down the rectangle, clear of the two lines of text at the top,
        // so the pixel is plain background.
        const QPoint inPage = rect.center().toPoint() + QPoint(0, int(rect.height() / 4));
        // The assignment inside the condition takes a new grab at each try, and the last one stays
        // in shot for the full colour check that follows.
        QTRY_VERIFY_WITH_TIMEOUT(qRed((shot = h.window->grabWindow()).pixel(inPage)) == 0xE8, TestSupport::replyLimitMs());
        QCOMPARE(QColor(shot.pixel(inPage)), QColor(0xE8, 0xF1, 0xFA));
        shot = h.screenshot(QStringLiteral("gallery-%1").arg(dpi));
        QCOMPARE(shot.size(), size);
    }
};

int main(int argc, char* argv[])
{
    // Comes before the application object, where Qt's own web modules require their initialisation
    // to be.
    WebViewBackend::initialize();
    QGuiApplication app(argc, argv);
    TestGallery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gallery.moc"
