#!/usr/bin/env bash
# Sets up the machine, builds the project and runs the whole test suite headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD:-$here/build}
"$here/tools/setup.sh" "$build"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
