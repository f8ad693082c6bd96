#!/usr/bin/env bash
# What a build spent its time on, from the build folder's own records (see README, "Build
# times"):
#   tools/build_times.sh [DIR] [-n N]     the last build in DIR (default build-test): its N
#                                         slowest steps (default 25), the time per target and
#                                         per kind of step, and the totals
#   tools/build_times.sh DIR --headers    the headers of this checkout that most compile
#                                         steps read, and the named outside headers
#   tools/build_times.sh DIR --touch FILE how many objects a change of FILE recompiles (from
#                                         the dependencies the last build recorded)
# Step times are ninja's own (.ninja_log, milliseconds): "wall" is from the first step's
# start to the last step's end, "summed" adds every step's duration. On a busy machine a
# step's duration includes its waiting for a processor, so compare summed times taken on a
# quiet machine, or the CPU time of the whole build (/usr/bin/time -v, "User time").
set -euo pipefail

dir=build-test
top=25
mode=steps
file=""
while [ $# -gt 0 ]; do
  case "$1" in
    -n) top=$2; shift 2 ;;
    --headers) mode=headers; shift ;;
    --touch) mode=touch; file=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) dir=$1; shift ;;
  esac
done
[ -f "$dir/build.ninja" ] || { echo "no build folder at $dir (build.ninja missing)" >&2; exit 1; }

case "$mode" in
steps)
  log="$dir/.ninja_log"
  [ -f "$log" ] || { echo "no $log: nothing built yet" >&2; exit 1; }
  # A step with several outputs has one line per output (same times and hash). Ninja
  # keeps the steps of earlier builds too, and rewrites the log in no order when it grows:
  # the last build is the steps whose outputs were written after it began (the fourth
  # field, in nanoseconds), its start being the newest output's time less its end.
  awk -v top="$top" '
    BEGIN { FS = "\t"; newest = -1 }
    /^#/ { next }
    {
      n++; st[n] = $1 + 0; en[n] = $2 + 0; mt[n] = $3 / 1e6; out[n] = $4; h[n] = $5
      if (mt[n] > newest) { newest = mt[n]; began = mt[n] - en[n] }
    }
    END {
      for (i = 1; i <= n; i++) {
        if (mt[i] < began - 2000) continue
        key = st[i] SUBSEP en[i] SUBSEP h[i]
        if (key in seen) continue
        seen[key] = 1
        m++; S[m] = st[i]; E[m] = en[i]; O[m] = out[i]
      }
      report()
    }
    function kind(o) {
      if (o ~ /_autogen\/timestamp$|_autogen\/mocs_compilation\.cpp$/) return "moc and rcc (autogen)"
      if (o ~ /mocs_compilation[^\/]*\.cpp\.o$/) return "compile: moc output"
      if (o ~ /\.(gch|pch)$/) return "precompiled header"
      if (o ~ /\/Unity\/unity_.*_cxx\.cxx\.o$/) return "compile: unity batch"
      if (o ~ /\.o$/) return "compile: one source"
      if (o ~ /\.(so|a)$/ || o ~ /(^|\/)(bin|benchmarks)\// || o !~ /\./) return "link"
      return "other"
    }
    function target(o,   t) {
      if (match(o, /CMakeFiles\/[^\/]+\.dir\//)) { t = substr(o, RSTART + 11, RLENGTH - 16); return t }
      if (match(o, /[^\/]+_autogen\//)) { t = substr(o, RSTART, RLENGTH - 9); return t }
      t = o; sub(/.*\//, "", t); sub(/\.so$|\.a$/, "", t); sub(/^lib/, "", t); return t
    }
    function report(   i, j, v, d, lo, hi, sum, k, t) {
      if (m == 0) { print "the log holds no steps"; exit 1 }
      lo = -1; hi = 0; sum = 0
      for (i = 1; i <= m; i++) {
        d = E[i] - S[i]; dur[i] = d; sum += d
        if (lo < 0 || S[i] < lo) lo = S[i]
        if (E[i] > hi) hi = E[i]
        k = kind(O[i]); ks[k] += d; kc[k]++
        t = target(O[i]); ts[t] += d; tc[t]++
        idx[i] = i
      }
      # Slowest steps first (insertion sort of the indices; a build has a few thousand).
      for (i = 2; i <= m; i++) { v = idx[i]; j = i - 1
        while (j >= 1 && dur[idx[j]] < dur[v]) { idx[j + 1] = idx[j]; j-- }
        idx[j + 1] = v }
      printf "slowest steps of the last build:\n"
      for (i = 1; i <= m && i <= top; i++)
        printf "  %8.1f s  %s\n", dur[idx[i]] / 1000, O[idx[i]]
      printf "\nby kind of step:\n"
      for (k in ks) printf "  %8.1f s  %5d steps  %s\n", ks[k] / 1000, kc[k], k | "sort -rn"
      close("sort -rn")
      printf "\nby target (the %d dearest):\n", top
      for (t in ts) printf "  %8.1f s  %5d steps  %s\n", ts[t] / 1000, tc[t], t | ("sort -rn | head -" top)
      close("sort -rn | head -" top)
      printf "\nsteps: %d   wall: %.1f min   summed: %.1f min   mean step: %.1f s\n",
        m, (hi - lo) / 60000, sum / 60000, sum / m / 1000
    }' "$log"
  ;;
headers)
  # ninja's dependency records: for each compile step, every header it read.
  ninja -C "$dir" -t deps | awk -v top="$top" -v src="$(cd "$(dirname "$0")/.." && pwd)/" '
    /^[^ ].*: #deps/ { steps++; delete seenstep; next }
    /^    / {
      h = $1
      if (h in seenstep) next
      seenstep[h] = 1
      if (h ~ /nlohmann\/json\.hpp$/) ext["nlohmann/json.hpp"]++
      else if (h ~ /nlohmann\/json_fwd\.hpp$/) ext["nlohmann/json_fwd.hpp"]++
      else if (h ~ /qcoro6\/qcoro\/qcorotask\.h$/) ext["QCoro (qcorotask.h)"]++
      else if (h ~ /qt6\/QtWidgets\/qwidget\.h$/) ext["Qt Widgets (qwidget.h)"]++
      else if (h ~ /qt6\/QtNetwork\/qnetworkreply\.h$/) ext["Qt Network (qnetworkreply.h)"]++
      if (h ~ /^\/usr\// || h ~ /_autogen\// || h ~ /cmake_pch/) next
      if (index(h, src) == 1) h = substr(h, length(src) + 1)
      sub(/^\.\.\//, "", h)
      cnt[h]++
    }
    END {
      printf "compile steps recorded: %d\n\nheaders of this checkout read by the most steps:\n", steps
      for (h in cnt) printf "  %5d  %s\n", cnt[h], h | ("sort -rn | head -" top)
      close("sort -rn | head -" top)
      printf "\noutside headers:\n"
      for (h in ext) printf "  %5d  %s\n", ext[h], h | "sort -rn"
      close("sort -rn")
    }'
  ;;
touch)
  [ -f "$file" ] || { echo "no file $file" >&2; exit 1; }
  # The objects whose recorded dependencies (ninja's own, from the last build) name the file:
  # a dry run cannot tell, as it stops at the source-glob check that every build starts with.
  rel=${file#./}
  ninja -C "$dir" -t deps | awk -v f="$rel" '
    /^[^ ]/ { target = $1; sub(/:$/, "", target); next }
    { dep = $1; if (dep == f || substr(dep, length(dep) - length(f)) == "/" f) hit[target] = 1 }
    END { n = 0; for (t in hit) n++; print "a change of " f " recompiles " n " objects (the dependencies the last build recorded)" }'
  ;;
esac
