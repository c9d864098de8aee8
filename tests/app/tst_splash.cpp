/*
 * Checks the splash in two layers. Which picture goes with a density, system text and stage size,
 * and where a scale mode places it, are tested as plain static calculations without a window. A
 * splash created on a real window is then compared with those same functions, its pixels are
 * grabbed, and its end is followed through finish(). The window gives the splash its stage size,
 * while density and system text come from Device, so a case that chooses them sets them before
 * creating the splash.
 */
#include "app/TestTabProject.h"
#include "core/splashscreen/SplashScreen.h"
#include "platform/foundation/Device.h"
#include "platform/stage/StageOrientation.h"

#include <QDir>
#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and after each data row, so a density or system
    // text set in one row does not carry into the next.
    void cleanup() { Device::reset(); }

    void imageChoice_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QString>("image");
        QTest::newRow("160 phone") << 160 << "Android 14" << QSize(320, 480) << "SplashImage160";
        QTest::newRow("160 iPad") << 160 << "iPad OS 17" << QSize(1024, 768) << "SplashImageIpad160";
        // The width limit for Windows at 160 is inclusive: 768 takes the iPad picture and 769 the
        // ordinary one. The Android row of the same width shows that width alone does not decide.
        QTest::newRow("160 windows 768 wide") << 160 << "Windows 10" << QSize(768, 1024) << "SplashImageIpad160";
        QTest::newRow("160 windows 769 wide") << 160 << "Windows 10" << QSize(769, 1024) << "SplashImage160";
        QTest::newRow("160 android 768 wide") << 160 << "Android 14" << QSize(768, 1024) << "SplashImage160";
        QTest::newRow("240") << 240 << "Android 14" << QSize(480, 800) << "SplashImage240";
        // The iPad text matters at 160 only; here and at 320 an iPad gets the density's ordinary
        // picture.
        QTest::newRow("240 iPad text") << 240 << "iPad OS" << QSize(768, 1024) << "SplashImage240";
        QTest::newRow("320 iPhone 1136 high") << 320 << "iPhone OS 6" << QSize(640, 1136) << "SplashImageIphone5";
        // The capitals check that the system text is matched without regard to case. The height
        // limit is 1136, so the next row, one pixel shorter, falls back to the ordinary 320
        // picture.
        QTest::newRow("320 windows 1136 high") << 320 << "WINDOWS 7" << QSize(640, 1136) << "SplashImageIphone5";
        QTest::newRow("320 windows 1135 high") << 320 << "Windows 7" << QSize(640, 1135) << "SplashImage320";
        QTest::newRow("320 iPhone 960 high") << 320 << "iPhone OS 6" << QSize(640, 960) << "SplashImage320";
        QTest::newRow("320 android 1136 high") << 320 << "Android 14" << QSize(640, 1136) << "SplashImage320";
        QTest::newRow("320 iPad") << 320 << "iPad OS 17" << QSize(1536, 2048) << "SplashImage320";
        QTest::newRow("120") << 120 << "Android 14" << QSize(240, 320) << "";
        QTest::newRow("480") << 480 << "Android 14" << QSize(1080, 1920) << "";
    }
    void imageChoice()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(QSize, stage);
        QFETCH(QString, image);
        QCOMPARE(SplashScreen::imageFor(dpi, os, stage), image);
    }

    // On a stage the splash shows its image, drawn by us at the density's size, in the
    // application's scale mode; with no image it shows the brand colour alone.
    void onTheStage_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QSize>("imageSize");
        QTest::newRow("160") << 160 << "Android 14" << QSize(320, 480) << QSize(320, 480);
        QTest::newRow("240") << 240 << "Android 14" << QSize(480, 800) << QSize(480, 800);
        QTest::newRow("320") << 320 << "Android 14" << QSize(640, 960) << QSize(640, 960);
        QTest::newRow("tall phone") << 320 << "iPhone OS 6" << QSize(640, 1136) << QSize(640, 1136);
        QTest::newRow("tablet") << 160 << "Windows 10" << QSize(768, 1024) << QSize(768, 1024);
        // The stage is taller than the picture, so the picture keeps its own 480 x 800 and only
        // the drawing is enlarged to fill the window.
        QTest::newRow("wide 240 stage") << 240 << "Android 14" << QSize(480, 854) << QSize(480, 800);
        QTest::newRow("no image") << 120 << "Android 14" << QSize(240, 320) << QSize(0, 0);
    }
    void onTheStage()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(QSize, stage);
        QFETCH(QSize, imageSize);
        Device::setDpiClass(dpi);
        Device::setOsText(os);
        QQuickWindow window;
        window.resize(stage);
        window.show();
        // Creation and the grab wait until the window is exposed, so that the splash meets a stage
        // of its final size and there is something to render.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<SplashScreen> splash = TestTabProject::createSplashScreen(&window);
        QCOMPARE(splash->splashScreenScaleMode(), QStringLiteral("zoom"));
        QCOMPARE(splash->imageName(), SplashScreen::imageFor(dpi, os, stage));
        QCOMPARE(splash->image().size(), imageSize);
        QCOMPARE(splash->size(), QSizeF(stage));
        const QImage shot = window.grabWindow();
        // A grab is measured in device pixels and the stage in logical ones, so this equality
        // needs a device pixel ratio of 1.
        QCOMPARE(shot.size(), stage);
        if (!imageSize.isEmpty()) {
            // Zoom: the picture covers the whole window, edges included.
            const QRectF area = SplashScreen::imageRect(SplashScreen::ZOOM, imageSize, stage);
            // For the 480 x 854 stage the area is about (-16.2, 0, 512.4, 854): it overhangs left
            // and right and meets the top and bottom edges exactly.
            QVERIFY(area.contains(QRectF(QPointF(0, 0), QSizeF(stage))));
            const QString name = QStringLiteral("splash_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
            QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).mkpath(QStringLiteral("screenshots"));
            shot.save(QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).filePath(QStringLiteral("screenshots/") + name + ".png"));
        } else {
            QCOMPARE(shot.pixelColor(stage.width() / 2, stage.height() / 2), QColor(0x06, 0x2a, 0x52));
        }
        splash->finish();
        // Deferred deletions are not carried out by merely returning from finish(), so they are
        // delivered here by hand; the QPointer then shows that the splash is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
    }

    // A picture decoded ahead of time is the one the splash shows when it chooses the same;
    // one prepared for another stage is left, and the splash reads its own.
    void preparedImage_data()
    {
        QTest::addColumn<int>("preparedDpi");
        QTest::addColumn<QSize>("preparedStage");
        QTest::newRow("same choice") << 160 << QSize(320, 480);
        QTest::newRow("other density") << 240 << QSize(480, 800);
        // Same density as the splash's own, but on Windows a 768 wide stage selects
        // SplashImageIpad160, so the prepared picture has a different name from the one the splash
        // needs.
        QTest::newRow("other stage") << 160 << QSize(768, 1024);
    }
    void preparedImage()
    {
        QFETCH(int, preparedDpi);
        QFETCH(QSize, preparedStage);
        const QString os = QStringLiteral("Windows 10");
        // Must come before the splash is created, since the splash settles on its picture during
        // creation.
        SplashScreen::prepareImage(preparedDpi, os, preparedStage);
        Device::setDpiClass(160);
        Device::setOsText(os);
        QQuickWindow window;
        window.resize(320, 480);
        QPointer<SplashScreen> splash = TestTabProject::createSplashScreen(&window);
        QCOMPARE(splash->imageName(), SplashScreen::SplashImage160);
        const QImage expected(QStringLiteral(":/skins/splash/dpi160/SplashImage160.png"));
        QVERIFY(!expected.isNull());
        // QImage equality compares the pixels, so the same check fits both a picture taken over
        // from the preparation and one the splash read itself.
        QCOMPARE(splash->image(), expected);
        delete splash;
    }

    void scaleModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QRectF>("rect");
        // A 480 x 800 picture in a 480 x 854 window.
        QTest::newRow("zoom") << "zoom" << QRectF(-16.2, 0, 512.4, 854);
        // The scale is the smaller of 480/480 and 854/800, which is 1; the 54 spare pixels of
        // height are split into 27 above and below. "none" gives the same rectangle because the
        // unscaled picture is centred too.
        QTest::newRow("letterbox") << "letterbox" << QRectF(0, 27, 480, 800);
        QTest::newRow("stretch") << "stretch" << QRectF(0, 0, 480, 854);
        QTest::newRow("none") << "none" << QRectF(0, 27, 480, 800);
    }
    void scaleModes()
    {
        QFETCH(QString, mode);
        QFETCH(QRectF, rect);
        const QRectF got = SplashScreen::imageRect(mode, QSizeF(480, 800), QSizeF(480, 854));
        // Compared with a tolerance because zoom scales by 854/800 = 1.0675, and offsets such as
        // -16.2 have no exact binary form.
        QVERIFY2(std::abs(got.x() - rect.x()) < 0.01 && std::abs(got.y() - rect.y()) < 0.01
                     && std::abs(got.width() - rect.width()) < 0.01 && std::abs(got.height() - rect.height()) < 0.01,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }

    // While shown it keeps the stage upright.
    void holdsThePortraitLock()
    {
        QQuickWindow window;
        window.resize(320, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StageOrientation* stage = StageOrientation::of(&window);
        SplashScreen* splash = TestTabProject::createSplashScreen(&window);
        QVERIFY(!stage->deviceTurned(Qt::LandscapeOrientation));
        QVERIFY(stage->deviceTurned(Qt::InvertedPortraitOrientation));
        // Turned back upright so that the landscape turn after finish() starts from the normal
        // position.
        QVERIFY(stage->deviceTurned(Qt::PortraitOrientation));
        splash->finish();
        // No events are processed after finish(), so the lock has to be released by that call
        // itself and not by the later deletion of the splash.
        QVERIFY(stage->deviceTurned(Qt::LandscapeOrientation));
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
