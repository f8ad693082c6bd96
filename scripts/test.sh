#!/usr/bin/env bash
# Sets up, builds everything (benchmarks included) with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test under them. Both builds it compiles (that
# one and the run command's) fail on any compiler warning.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/setup.sh
# The options are given every time, so a build-test configured without the sanitizers is
# reconfigured rather than reused.
BUILD_DIR=build-test scripts/build.sh -DCMAKE_BUILD_TYPE=Tests -DTALLORA_SANITIZE=ON -DTALLORA_WERROR=ON
# The run command's optimised build of its programs, compiled with warnings as errors too:
# the optimiser finds warnings of its own (uninitialised values).
TARGETS="tallora tallora_standin tallora_phone tallora_follower" \
  scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLORA_WERROR=ON
jobs=$(nproc 2>/dev/null || echo 2)
export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
cd build-test
ctest -j "$jobs" --output-on-failure --timeout 600
