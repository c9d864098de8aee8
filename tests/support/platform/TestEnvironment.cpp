/*
 * Reads the test paths from environment variables, empty when unset, and scales the 30 s reply
 * limit to 120 s under QUORVEL_SANITIZED.
 */
#include "TestEnvironment.h"

namespace TestSupport {

QString sourceDir() { return qEnvironmentVariable("QUORVEL_TEST_DATA"); }
int timeScale()
{
#ifdef QUORVEL_SANITIZED
    return 4;
#else
    return 1;
#endif
}

int replyLimitMs() { return 30000 * timeScale(); }

QString appBinary() { return qEnvironmentVariable("QUORVEL_APP_BIN"); }
QString sandboxBinary() { return qEnvironmentVariable("QUORVEL_SANDBOX_BIN"); }

} // namespace TestSupport
