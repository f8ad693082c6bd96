#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info, Ninja, ccache when present).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja "$@"
fi
cmake --build build -j "$jobs"
