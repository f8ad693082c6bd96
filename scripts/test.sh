#!/usr/bin/env bash
# Sets up, builds everything (benchmarks included) with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test under them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/setup.sh
# The options are given every time, so a build-test configured without the sanitizers is
# reconfigured rather than reused.
BUILD_DIR=build-test scripts/build.sh -DCMAKE_BUILD_TYPE=Tests -DTALLORA_SANITIZE=ON
jobs=$(nproc 2>/dev/null || echo 2)
export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
cd build-test
ctest -j "$jobs" --output-on-failure --timeout 600
