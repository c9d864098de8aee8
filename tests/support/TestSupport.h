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

// How many times longer than usual a fixed wait of a test should be: more than one in the build
// with the sanitizers, whose code (and the sandbox's, and the app's) runs several times slower.
int timeScale();

// Data columns dpi, os and size with a row for each phone density and the tablet (768 x 1024
// at 160 dpi with an iPad text, which takes the 320-dpi values).
void addDeviceForms();

} // namespace TestSupport
