#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (both sanitizers on) in build-fuzz/ and
# runs each for SECONDS (default 60), two at a time, at low priority. Inputs that reach new
# code are kept in build-fuzz/corpus/<target>/, crashes in build-fuzz/crashes/<target>/;
# the kept seeds of fuzz/corpus/<target>/ are where every run starts.
#   scripts/fuzz.sh 600            # ten minutes each
#   scripts/fuzz.sh 60 criteria    # one target
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
seconds=${1:-60}
shift || true
scripts/setup.sh --fuzz
dir=${BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$dir/build.ninja" ]; then
  CXX=clang++ CC=clang cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Tests \
    -DTALLORA_FUZZ=ON -DTALLORA_TESTS=OFF
fi
cmake --build "$dir" -j "$jobs" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do t=$(basename "$f" _fuzz.cpp); targets+=("$t"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=32
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/sanitizer/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8

run() {
  local t=$1
  mkdir -p "$dir/corpus/$t" "$dir/crashes/$t"
  nice -n 10 "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$dir/crashes/$t/" "$dir/corpus/$t" "fuzz/corpus/$t" \
    >"$dir/fuzz-$t.log" 2>&1
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
  run "$t" & pids+=($!); names+=("$t")
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || { echo "fuzz_${names[0]}: see $dir/fuzz-${names[0]}.log"; status=1; }
    pids=("${pids[@]:1}"); names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz_${names[$i]}: see $dir/fuzz-${names[$i]}.log"; status=1; }
done
for t in "${targets[@]}"; do
  printf '%-16s %s\n' "$t" "$(grep -E '^#[0-9]+.*(DONE|pulse|NEW)' "$dir/fuzz-$t.log" | tail -1 | cut -c1-100)"
done
[ $status -eq 0 ] && echo "no crash, hang or sanitizer report"
exit $status
