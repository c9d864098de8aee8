#pragma once

#include <QQmlEngine>
#include <QString>
#include <memory>

namespace TestSupport {

// A QML engine that finds the app's two modules.
std::unique_ptr<QQmlEngine> createEngine();

// The folder of the current test's sources (fixtures live beside the tests).
QString sourceDir();

// The path of a built program of the project, from the test's environment.
QString appBinary();
QString sandboxBinary();

} // namespace TestSupport
