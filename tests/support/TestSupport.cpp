#include "TestSupport.h"

#include "platform/http/WebRequests.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_ScreensPlugin)

namespace TestSupport {

std::unique_ptr<QQmlEngine> createEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    WebRequests::applyToEngine(engine.get());
    return engine;
}

QString sourceDir() { return qEnvironmentVariable("QUORVEL_TEST_DATA"); }
int timeScale()
{
#ifdef QUORVEL_SANITIZED
    return 4;
#else
    return 1;
#endif
}

QString appBinary() { return qEnvironmentVariable("QUORVEL_APP_BIN"); }
QString sandboxBinary() { return qEnvironmentVariable("QUORVEL_SANDBOX_BIN"); }

} // namespace TestSupport
