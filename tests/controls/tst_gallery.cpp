#include "ControlsHarness.h"
#include "core/app/Device.h"
#include "core/util/DPIUtil.h"
#include "utils/IcuDateFormat.h"

#include <QQmlContext>
#include <QtTest>

// The gallery of every shared control, shown at 160, 240 and 320 dpi and saved as
// screenshots (<build>/screenshots/controls/gallery-<dpi>.png).
class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void cleanup()
    {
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
        Device::setAppSize(int(320 * scale), int(640 * scale));
        ControlsHarness h(int(320 * scale), int(640 * scale));
        h.engine->rootContext()->setContextProperty(QStringLiteral("dpiScale"), scale);
        QQmlComponent component(h.engine.get(), QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/Gallery.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* root = qobject_cast<QQuickItem*>(object.get());
        root->setParentItem(h.window->contentItem());

        // Every control is there and lies inside the window, none of them empty.
        const QStringList names{"banner", "back", "backDisabled", "add", "location", "calendar", "done", "cancel",
                                "disabled", "pictureIcon", "goButton"};
        for (const QString& name : names) {
            auto* item = root->findChild<QQuickItem*>(name);
            QVERIFY2(item, qPrintable(name));
            QTRY_VERIFY2(item->width() > 0 && item->height() > 0, qPrintable(name));
            const QRectF inWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(QRectF(0, 0, h.window->width(), h.window->height()).contains(inWindow), qPrintable(name));
        }
        const QImage shot = h.screenshot(QStringLiteral("gallery-%1").arg(dpi));
        QCOMPARE(shot.size(), QSize(int(320 * scale), int(640 * scale)));
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
