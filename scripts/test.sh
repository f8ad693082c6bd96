#!/usr/bin/env bash
# Sets up, builds everything (benchmarks included) and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/setup.sh
BUILD_DIR=build-test scripts/build.sh -DCMAKE_BUILD_TYPE=Tests
jobs=$(nproc 2>/dev/null || echo 2)
export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
cd build-test
ctest -j "$jobs" --output-on-failure --timeout 600
