#pragma once

#include <QString>

// What a test reads from the environment CTest gives it; needs Qt Core alone.
namespace TestSupport {

// The folder of the current test's sources (fixtures live beside the tests).
QString sourceDir();

// The path of a built program of the project, from the test's environment.
QString appBinary();
QString sandboxBinary();

// How many times longer than usual a fixed wait of a test should be: more than one in the build
// with the sanitizers, whose code (and the sandbox's, and the app's) runs several times slower.
int timeScale();

} // namespace TestSupport
