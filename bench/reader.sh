#!/usr/bin/env bash
# Reader benchmark: load time of the 1 GB sample against `wc -l` on the same
# file, alternating, and the loader's peak memory against the file size; and
# `talvo-export --summary` on the same file.
# Usage: bench/reader.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g.ads}
runs=${RUNS:-5}
[ -f "$file" ] || "$build/bench/gen_adis" "$file"
size=$(stat -c %s "$file")
cat "$file" >/dev/null  # both sides read from the page cache
best() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
wc_times=() load_times=() summary_times=() peak=0
for _ in $(seq "$runs"); do
  t=$( { /usr/bin/time -f '%e' wc -l "$file" >/dev/null; } 2>&1 )
  wc_times+=("$t")
  out=$( { /usr/bin/time -f '%e %M' "$build/bench/load_adis" "$file" >/dev/null; } 2>&1 )
  load_times+=("${out% *}")
  peak=${out#* }
  t=$( { /usr/bin/time -f '%e' "$build/export/talvo-export" --summary "$file" >/dev/null; } 2>&1 )
  summary_times+=("$t")
done
wc_med=$(printf '%s\n' "${wc_times[@]}" | best)
load_med=$(printf '%s\n' "${load_times[@]}" | best)
echo "file bytes:            $size"
echo "wc -l median s:        $wc_med"
echo "load median s:         $load_med"
echo "ratio load / wc -l:    $(awk -v a="$load_med" -v b="$wc_med" 'BEGIN {printf "%.2f", a/b}')"
summary_med=$(printf '%s\n' "${summary_times[@]}" | best)
echo "export --summary s:    $summary_med"
echo "ratio summary / wc -l: $(awk -v a="$summary_med" -v b="$wc_med" 'BEGIN {printf "%.2f", a/b}')"
echo "peak memory / size:    $(awk -v m="$peak" -v s="$size" 'BEGIN {printf "%.3f", m*1024/s}')"
