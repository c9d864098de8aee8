// The baseline: a Qt Quick window with one white rectangle made by the QML engine, of the size
// the app's settings give (QUORVEL_WIDTH, QUORVEL_HEIGHT); prints "first frame" when its first
// frame is drawn, then exits.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication app(argc, argv);
    const int width = qEnvironmentVariableIntValue("QUORVEL_WIDTH");
    const int height = qEnvironmentVariableIntValue("QUORVEL_HEIGHT");
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(width > 0 ? width : 320, height > 0 ? height : 480);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"white\" }", QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root)
        return 1;
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first frame\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
