/*
 * Checks device, density, address, date, settings and error-guard helpers, most of which answer
 * from process-wide static state. QtTest runs the private slots in declaration order, feeds a test
 * the rows of its _data partner, and calls cleanup after each row. A test usually writes those
 * static values first and then compares what the helpers derive from them, so cleanup puts back a
 * common baseline for the next one. Environment variables and the standard error descriptor lie
 * outside cleanup, so the tests that change them restore them themselves.
 */
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/xml/XmlElement.h"
#include "utils/CapabilitiesUtils.h"
#include "utils/DateUtils.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    // Called by QtTest after each test function and each data row, also after a failed one.
    // Without it a density or device type set by one row would decide the results of the next.
    void cleanup()
    {
        Device::reset();
        Settings::reset();
        // Set to iOS again because source() leaves its last row's value, an empty string, behind.
        AppConfig::deviceType = AppConfig::DEVICE_TYPE_IOS;
        DPIUtil::deviceType.clear();
        DPIUtil::dpi = 160;
    }

    void source_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("source");
        QTest::newRow("ios") << "ios" << "6I";
        QTest::newRow("android") << "android" << "6A";
        // The match is case-sensitive: "IOS" is not "ios" and gets the same source as Android.
        // Unknown and empty types fall to 6A too.
        QTest::newRow("capitals") << "IOS" << "6A";
        QTest::newRow("empty") << "" << "6A";
    }
    void source()
    {
        QFETCH(QString, deviceType);
        QFETCH(QString, source);
        AppConfig::deviceType = deviceType;
        QCOMPARE(AppConfig::SOURCE(), source);
    }

    void policyAddresses()
    {
        const QString root = AppConfig::QUORVEL_MOBILE_WEB_URL();
        // The page paths are appended with their own leading slash, so a root that ended in one
        // would give a double slash.
        QVERIFY(!root.endsWith('/'));
        QCOMPARE(AppConfig::PRIVACY_POLICY_URL(),
                 root + "/PrivacyPolicy.aspx?hideprivpopup=true&GUID=3DCF3E0A-1AC0-4E5D-9D52-82A3D3393CC2");
        QCOMPARE(AppConfig::PRIVACY_POLICY_TERMSOFUSE_URL(),
                 root + "/TermsOfUse.aspx?hideprivpopup=true&GUID=67964EF9-765A-4717-8EAE-E9DA3D73F8DE");
        QCOMPARE(AppConfig::GENERAL_POLICIES_URL(), root + "/GeneralPolicies_Sorvan.aspx?hideprivpopup=true");
        // Values for a named brand are asked for without switching the running one; its pages must
        // hang from that brand's own root and carry its own GUIDs.
        const AppConfig::BrandValues sibling = AppConfig::brandValuesFor("Sorvan");
        QCOMPARE(sibling.privacyPolicy, AppConfig::SORVAN_MOBILE_WEB_URL()
                     + "/PrivacyPolicy.aspx?hideprivpopup=true&GUID=7BC02A13-9F0A-49F9-968A-CA11D541241B");
        QCOMPARE(sibling.termsOfUse, AppConfig::SORVAN_MOBILE_WEB_URL()
                     + "/TermsOfUse.aspx?hideprivpopup=true&GUID=E4232F6E-0EBA-4CDF-A117-E1AFB5A3ED2C");
        QCOMPARE(AppConfig::platePassCsFuntionName, QStringLiteral("getsitecoretermbyguid"));
        QCOMPARE(AppConfig::guidMobileWebUrlFlag, QStringLiteral("{16066482-BB7E-4FF2-AFD7-DB5E60D2CED2}"));
    }

    // Columns "three" and "four" are the expected picks from a three-value and a four-value list.
    // The densities 160, 240 and 320 take the first, second and third value; an iPad takes the
    // last one whatever its density, so 130 of three and 111 of four.
    void dpiValues_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("three");
        QTest::addColumn<double>("four");
        QTest::newRow("160") << "android" << 160.0 << 320 << 65.0 << 55.0;
        QTest::newRow("240") << "android" << 240.0 << 320 << 100.0 << 80.0;
        QTest::newRow("320") << "iphone os" << 320.0 << 320 << 130.0 << 110.0;
        // A density that is not one of the three classes is not rounded to a neighbour: both 120
        // and 480 take the first value.
        QTest::newRow("120 takes the first") << "android" << 120.0 << 320 << 65.0 << 55.0;
        QTest::newRow("480 takes the first") << "android" << 480.0 << 320 << 65.0 << 55.0;
        QTest::newRow("ipad at 160") << "iphone os ipad" << 160.0 << 1024 << 130.0 << 111.0;
        // On Windows the window's width decides, and only 768 exactly counts as an iPad. At 767
        // and 769 the density chooses again: 240 gives 100 and 80, 160 gives 65 and 55.
        QTest::newRow("windows 768 is an ipad") << "windows 10" << 240.0 << 768 << 130.0 << 111.0;
        QTest::newRow("windows 767") << "windows 10" << 240.0 << 767 << 100.0 << 80.0;
        QTest::newRow("windows 769") << "windows 10" << 160.0 << 769 << 65.0 << 55.0;
    }
    void dpiValues()
    {
        QFETCH(QString, os);
        QFETCH(double, dpi);
        QFETCH(int, width);
        QFETCH(double, three);
        QFETCH(double, four);
        DPIUtil::deviceType = os;
        DPIUtil::dpi = dpi;
        QWindow window;
        window.resize(width, 480);
        // The window must be known before the values are asked for, since the Windows rows depend
        // on its width. It is a local object, gone before cleanup runs.
        Device::setAppWindow(&window);
        QCOMPARE(DPIUtil::getDPIValue({65, 100, 130}), three);
        QCOMPARE(DPIUtil::getDPIValue({55, 80, 110, 111}), four);
        // The same choice applied to sources: 65 stands for index 0 and "a", 100 for "b", 130 for
        // "c". An iPad row expects "c", the last of the three.
        QCOMPARE(DPIUtil::getSourceValue({"a", "b", "c"}).toString(),
                 QString(QChar(u'a' + (three == 65 ? 0 : three == 100 ? 1 : 2))));
    }

    // The application's width and height are its window's, through every resize; the
    // start-up settings until a window is known and after it is gone.
    void appSizeFollowsTheWindow()
    {
        Settings::setValue("width", "300");
        Settings::setValue("height", "500");
        QCOMPARE(Device::appWidth(), 300);
        DPIUtil::deviceType = "windows 10";
        DPIUtil::dpi = 160;
        {
            QWindow window;
            window.resize(320, 480);
            Device::setAppWindow(&window);
            QCOMPARE(Device::appWidth(), 320);
            QCOMPARE(Device::appHeight(), 480);
            QVERIFY(!DPIUtil::isIPad());
            // Resized without a second setAppWindow: the size has to come from the window at each
            // call, not from a copy taken when it was set. The iPad answer turns with it, as the
            // width is now 768.
            window.resize(768, 1024);
            QCOMPARE(Device::appWidth(), 768);
            QCOMPARE(Device::appHeight(), 1024);
            QVERIFY(DPIUtil::isIPad());
            QCOMPARE(DPIUtil::getDPIValue({65, 100, 130}), 130.0);
        }
        // The block's end destroyed the window, and nothing told Device so by hand. The width and
        // height settings answer again, and with a width of 300 the iPad rule no longer holds.
        QCOMPARE(Device::appWidth(), 300);
        QCOMPARE(Device::appHeight(), 500);
        QVERIFY(!DPIUtil::isIPad());
    }

    void dpiRules()
    {
        // The result is a whole number with the fraction cut off: 19.5 gives 19, not 20.
        QCOMPARE(DPIUtil::getValueForDPI(240, {13, 19.5, 26}), 19);
        QCOMPARE(DPIUtil::getValueForDPI(320, {13, 19.5, 26}), 26);
        DPIUtil::deviceType = "ipod touch";
        QVERIFY(DPIUtil::isIOS());
        QVERIFY(!DPIUtil::isIPad());
        DPIUtil::deviceType = "ipad";
        // An iPad given just two values has none to take, and NaN says so. NaN never equals
        // itself, so the check needs isnan rather than a comparison.
        QVERIFY(std::isnan(DPIUtil::getDPIValue({1, 2})));
        DPIUtil::deviceType = "android";
        DPIUtil::dpi = 240;
        QCOMPARE(DPIUtil::imageSource("app", "quorvel_logo"), QStringLiteral("qrc:/skins/app/dpi240/quorvel_logo.png"));
        // A resource drawn only at 160 and 320 takes the nearest higher density.
        QCOMPARE(DPIUtil::imageSource("app", "globus_icon", {160, 320}), QStringLiteral("qrc:/skins/app/dpi320/globus_icon.png"));
        // With nothing at or above 320 on offer, the 160 drawing is used. An empty first argument
        // leaves its folder out of the path, without a double slash.
        DPIUtil::dpi = 320;
        QCOMPARE(DPIUtil::imageSource("", "x", {160}), QStringLiteral("qrc:/skins/dpi160/x.png"));
    }

    void capabilities_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("ios");
        QTest::newRow("iPhone") << "iPhone OS 16" << true;
        // Upper case must match here, unlike the device type in source().
        QTest::newRow("iPad") << "IPAD" << true;
        QTest::newRow("iPod") << "iPod touch" << true;
        QTest::newRow("Android") << "Linux Android 13" << false;
        QTest::newRow("Windows") << "Windows 10" << false;
        QTest::newRow("empty") << "" << false;
    }
    void capabilities()
    {
        QFETCH(QString, os);
        QFETCH(bool, ios);
        Device::setOsText(os);
        QCOMPARE(CapabilitiesUtils::isIOS(), ios);
        // Android means "not iOS": Windows and an empty text count as Android as well.
        QCOMPARE(CapabilitiesUtils::isAndroid(), !ios);
    }

    // The difference is rounded with halves going up, and the sign is dropped only afterwards. So
    // 2.5 days after gives 3, but 2.5 days before goes from -2.5 to -2 and gives 2; 12 hours
    // before goes from -0.5 to 0.
    void daysBetween_data()
    {
        QTest::addColumn<qint64>("deltaMs");
        QTest::addColumn<double>("days");
        const qint64 h = 3600 * 1000;
        QTest::newRow("same instant") << qint64(0) << 0.0;
        QTest::newRow("36 hours") << 36 * h << 2.0;
        QTest::newRow("12 hours") << 12 * h << 1.0;
        QTest::newRow("12 hours before") << -12 * h << 0.0;
        QTest::newRow("2.5 days before") << -60 * h << 2.0;
        QTest::newRow("2.5 days after") << 60 * h << 3.0;
        QTest::newRow("10 days before") << -240 * h << 10.0;
        QTest::newRow("47 hours") << 47 * h << 2.0;
    }
    void daysBetween()
    {
        QFETCH(qint64, deltaMs);
        QFETCH(double, days);
        const QDateTime first = QDateTime::fromMSecsSinceEpoch(1700000000000LL, QTimeZone::utc());
        QCOMPARE(DateUtils::differenceBetweenDates(first, first.addMSecs(deltaMs)), days);
    }

    void daysAcrossDaylightSaving()
    {
        // 8 March 2026 02:00 is the spring change in New York: one calendar day is 23 hours.
        const QTimeZone ny("America/New_York");
        QVERIFY(ny.isValid());
        const QDateTime before(QDate(2026, 3, 7), QTime(10, 0), ny);
        const QDateTime after(QDate(2026, 3, 9), QTime(10, 0), ny);
        // Confirms that the two moments really span the clock change: the same wall time two days
        // apart is 47 hours, not 48. Divided by 24 that is about 1.96, which still has to come out
        // as 2 days.
        QCOMPARE(after.toMSecsSinceEpoch() - before.toMSecsSinceEpoch(), qint64(47) * 3600 * 1000);
        QCOMPARE(DateUtils::differenceBetweenDates(before, after), 2.0);
        // A moment 24 hours later is exactly 86,400,000 ms later, whatever the wall clock says.
        QCOMPARE(before.addSecs(86400).toMSecsSinceEpoch() - before.toMSecsSinceEpoch(), qint64(86400000));
        // An invalid date gives NaN instead of a number of days.
        QVERIFY(std::isnan(DateUtils::differenceBetweenDates(QDateTime(), after)));
    }

    void settingsOverrides()
    {
        qputenv("QUORVEL_SERVICE_ROOT", "http://127.0.0.1:1/RESTService.svc/");
        qputenv("QUORVEL_DPI", "240");
        // The environment is taken over at load, so the variables have to be set before it. After
        // they are removed, a second load is needed to return the density to 160.
        Settings::load();
        QCOMPARE(Settings::value("service_root"), QStringLiteral("http://127.0.0.1:1/RESTService.svc/"));
        QCOMPARE(Device::dpiClass(), 240);
        qunsetenv("QUORVEL_SERVICE_ROOT");
        qunsetenv("QUORVEL_DPI");
        Settings::load();
        QCOMPARE(Device::dpiClass(), 160);
        QVERIFY(Settings::isSecret("signing_secret"));
        QVERIFY(Settings::names().contains("data_dir"));
        QVERIFY(!Settings::value("data_dir").isEmpty());
        QCOMPARE(Settings::environmentName("signing_secret"), QStringLiteral("QUORVEL_SIGNING_SECRET"));
    }

    // The settings file is read literally, line by line; what it cannot use is said on
    // standard error, once per line, with the line number and without the line's value.
    void settingsFileIsReadLiterally()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quorvel.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# a comment=with an equals sign\n"                                    // 1
                   "plate_pass_detail_msg=NOTE: tolls, fees; and \"more\", all kept\n"     // 2
                   "\n"                                                                      // 3
                   "data_dir=/tmp/a,b;c\r\n"                                                // 4
                   "map_key=Ab%2Bc=d==\n"                                                   // 5
                   "webid=\n"                                                                // 6
                   "[General]\n"                                                            // 7
                   "no_such_setting=5A3C9E10\n"                                             // 8
                   "  \t\n"                                                                   // 9
                   "signing_secret 5A3C9E10\n"                                              // 10
                   " trackmode=x\n"                                                         // 11
                   "mobile_web_url='https://m.example/x;y' ; tail\n");                      // 12
        // Closed first so that the buffered text is on disk when Settings::load opens the file.
        file.close();
        qputenv("QUORVEL_SETTINGS_FILE", path.toUtf8());

        // Standard error into a file for the load.
        const QString errPath = dir.filePath(QStringLiteral("stderr.txt"));
        // Flushed so that text written earlier goes to the real standard error and not into the
        // file read below.
        std::fflush(stderr);
        // Keeps a second descriptor for the real standard error, because dup2 replaces descriptor
        // 2 itself. Redirecting the descriptor catches the output however the loader writes it.
        const int saved = ::dup(2);
        FILE* err = std::fopen(errPath.toLocal8Bit().constData(), "w");
        QVERIFY(err);
        ::dup2(::fileno(err), 2);
        Settings::load();
        // Flushed while descriptor 2 still points to the file; after the switch back, buffered
        // reports would miss it.
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        std::fclose(err);
        qunsetenv("QUORVEL_SETTINGS_FILE");

        const QHash<QString, QString> expected{
            {"plate_pass_detail_msg", "NOTE: tolls, fees; and \"more\", all kept"},
            {"data_dir", "/tmp/a,b;c"},
            {"map_key", "Ab%2Bc=d=="},
            {"webid", ""},
            {"mobile_web_url", "'https://m.example/x;y' ; tail"},
            {"trackmode", "inapp"},              // line 11's name has a leading blank: unknown
            {"signing_secret", "5A3C9E10"},      // the default: line 10 has no "="
        };
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(Settings::value(it.key()), it.value());

        QFile errFile(errPath);
        QVERIFY(errFile.open(QIODevice::ReadOnly));
        // The last report ends with a newline, so the split yields an empty piece; skipping it
        // keeps the count at the four refused lines, 7, 8, 10 and 11.
        const QStringList reported = QString::fromUtf8(errFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(reported.size(), 4);
        const QStringList lines{"line 7:", "line 8:", "line 10:", "line 11:"};
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(reported.at(i).contains(lines.at(i)), qPrintable(reported.at(i)));
        QVERIFY(reported.at(1).contains(QStringLiteral("\"no_such_setting\"")));
        for (const QString& r : reported)
            QVERIFY2(!r.contains(QStringLiteral("5A3C9E10")), qPrintable(r));

        // Loaded again without the file: its values must not outlast the load that read them.
        Settings::load();
        QVERIFY(Settings::value("data_dir") != QStringLiteral("/tmp/a,b;c"));
    }

    void guardCatchesAndReports()
    {
        auto* reporter = UncaughtErrorReporter::instance();
        // The reporter is one shared instance, so older reports are dropped before the exact
        // counts below.
        reporter->clear();
        QSignalSpy spy(reporter, &UncaughtErrorReporter::errorReported);
        bool after = false;
        ErrorGuard::later(this, [] { throw std::runtime_error("boom in a callback"); });
        // Queued behind the throwing callback, so once it has run, the first has been handled, and
        // the event loop is shown to have survived the exception.
        ErrorGuard::later(this, [&] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("boom in a callback"));
        // run calls the function at once, so the report is there on return without waiting. The
        // parser throws because b is still open when a is closed; this is the second report after
        // the callback's.
        ErrorGuard::run([] { XmlElement::parse("<a><b></a>"); });
        QCOMPARE(reporter->reported().size(), 2);
        QVERIFY(reporter->reported().last().startsWith("Malformed XML"));
    }
};

// Supplies the application object that QWindow needs and the event loop on which the deferred
// callbacks run.
QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
