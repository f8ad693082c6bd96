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
cmake --build "$dir" -j "$jobs" "${targets[@]}"
