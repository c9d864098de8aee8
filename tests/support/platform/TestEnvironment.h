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

// The limit of a wait for a reply of the sandbox (or for another process, a file, a signal):
// one that a machine loaded with other builds meets, longer under the sanitizers. Such a wait
// ends as soon as what it waits for has happened, so the limit costs a passing test nothing.
int replyLimitMs();

} // namespace TestSupport
