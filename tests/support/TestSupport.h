#pragma once

#include "TestEnvironment.h"

#include <QQmlEngine>
#include <QString>
#include <memory>

namespace TestSupport {

// A QML engine that finds the app's two modules.
std::unique_ptr<QQmlEngine> createEngine();

// Data columns dpi, os and size with a row for each phone density and the tablet (768 x 1024
// at 160 dpi with an iPad text, which takes the 320-dpi values).
void addDeviceForms();

} // namespace TestSupport
