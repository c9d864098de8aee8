#!/usr/bin/env bash
# Sets up the machine, builds the project and runs the whole test suite headless; then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and a
# short run of every fuzz target (build-fuzz/, clang).
# QUORVEL_SANITIZE_SUITE=0 skips the sanitizer suite, QUORVEL_FUZZ_SECONDS=0 the fuzz run
# (default 30 seconds per target, the targets running side by side).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD:-$here/build}
"$here/tools/setup.sh" "$build"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600

if [ "${QUORVEL_SANITIZE_SUITE:-1}" != 0 ]; then
  asan=${QUORVEL_ASAN_BUILD:-$here/build-asan}
  echo "test: the suite under AddressSanitizer and UndefinedBehaviorSanitizer ($asan)"
  "$here/tools/setup.sh" "$asan" -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF
  # shellcheck source=tools/sanitizers/env.sh
  . "$here/tools/sanitizers/env.sh"
  cd "$asan"
  # Half as many at once: the instrumented code runs slower, and tests that wait for the
  # sandbox or for timers must not starve each other.
  ctest --output-on-failure -j "$(( ($(nproc) + 1) / 2 ))" --timeout 1200
fi

if [ "${QUORVEL_FUZZ_SECONDS:-30}" != 0 ]; then
  echo "test: a short run of every fuzz target"
  "$here/tools/fuzz.sh" -t "${QUORVEL_FUZZ_SECONDS:-30}"
fi
