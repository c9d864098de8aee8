/*
 * Supplies what QML tests share: an engine that resolves the application's modules, and a table of
 * device forms for data-driven tests.
 */
#include "TestSupport.h"

#include "app/QmlModule.h"
#include "platform/http/WebRequests.h"

#include <QSize>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be referenced like this; otherwise the linker may drop it
// and importing the module fails.
Q_IMPORT_QML_PLUGIN(Quorvel_ScreensPlugin)

namespace TestSupport {

std::unique_ptr<QQmlEngine> createEngine()
{
    QmlModule::registerTypes();
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    WebRequests::applyToEngine(engine.get());
    return engine;
}

void addDeviceForms()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("size");
    QTest::newRow("160 phone") << 160 << "Android 14" << QSize(320, 480);
    QTest::newRow("240 phone") << 240 << "Android 14" << QSize(480, 800);
    QTest::newRow("320 phone") << 320 << "iPhone OS 17" << QSize(640, 1136);
    QTest::newRow("iPad at 160") << 160 << "iPad OS 17" << QSize(768, 1024);
}

} // namespace TestSupport
