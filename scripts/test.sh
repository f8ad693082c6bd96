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
FAIL_ON_WARNINGS=1 BUILD_DIR=build-test scripts/build.sh -DCMAKE_BUILD_TYPE=Tests -DTALLORA_SANITIZE=ON
# The run command's optimised build, its libraries only (no link), refused on a warning too:
# the optimiser finds warnings of its own (uninitialised values).
FAIL_ON_WARNINGS=1 TARGETS="tallora_core_base tallora_fast_json tallora_pinyin tallora_platform tallora_core tallora_ui tallora_standin_lib tallora_standin_xls" \
  scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo
jobs=$(nproc 2>/dev/null || echo 2)
export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
cd build-test
ctest -j "$jobs" --output-on-failure --timeout 600
