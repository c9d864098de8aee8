#pragma once

#include "SandboxProcess.h"

#include <QProcessEnvironment>

// The app's settings that point it at a running sandbox: as environment variables
// (QUORVEL_SERVICE_ROOT, QUORVEL_TRUSTED_CERTIFICATE, QUORVEL_IMAGE_ROOT, ...), the same as
// tools/run.sh exports, or put into Settings for in-process tests.
namespace SandboxSettings {
QProcessEnvironment appEnvironment(const SandboxProcess& sandbox);
void apply(const SandboxProcess& sandbox);
} // namespace SandboxSettings
