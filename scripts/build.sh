#!/usr/bin/env bash
# Configures and builds. BUILD_DIR (default build/) and extra CMake arguments pick the kind
# of build: the run command builds with optimisation and debug information, the test
# command a build of its own in build-test/ (see the README). TARGETS (default: all) names
# the targets to build, e.g. TARGETS="tallora tallora_standin".
# Arguments given are applied to an existing build directory too (CMake keeps the rest of
# its cache), so a directory configured another way is reconfigured, not silently reused.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Let ccache reuse objects across checkouts and with precompiled headers.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B "$dir" "$@"
fi
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
if [ -z "${FAIL_ON_WARNINGS:-}" ]; then
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
  exit 0
fi
# FAIL_ON_WARNINGS=1: the build fails on any compiler warning. It reads the build's output
# rather than adding -Werror, so the compile commands (and ccache's objects, whose warnings
# it replays) stay those of the plain build. A precompiled header the compiler refuses is
# not a fault of the code: it compiles the headers instead.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$dir" -j "$jobs" "${targets[@]}" 2>&1 | tee "$log"
if grep -E 'warning:' "$log" | grep -vq -- '-Winvalid-pch'; then
  echo "build.sh: the build in $dir gave compiler warnings (above); the test command refuses them." >&2
  exit 1
fi
