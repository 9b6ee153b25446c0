#!/usr/bin/env bash
# Comparison benchmark: talvo-vergleich on two 1 GB deliveries, the newer one
# with every 100th value line changed (1%), against `wc -l` over both files,
# alternating; by content (the sample has no dictionary) and by a key given
# for each entity (its first field, 15 random characters); and the peak
# memory of each against the two files' size together. Files it makes itself
# it deletes at the end.
# Usage: bench/vergleich.sh [build dir] [old file] [new file]
set -euo pipefail
build=${1:-build}
alt=${2:-/tmp/talvo-bench-vergleich-alt.ads}
neu=${3:-/tmp/talvo-bench-vergleich-neu.ads}
runs=${RUNS:-3}
prog=$build/vergleich/talvo-vergleich
made=()
if [ ! -f "$alt" ]; then "$build/bench/gen_adis" "$alt"; made+=("$alt"); fi
if [ ! -f "$neu" ]; then "$build/bench/aendere_adis" "$alt" "$neu" 100; made+=("$neu"); fi
cleanup() { [ ${#made[@]} -eq 0 ] || rm -f "${made[@]}"; }
trap cleanup EXIT
size=$(( $(stat -c %s "$alt") + $(stat -c %s "$neu") ))
cat "$alt" "$neu" >/dev/null  # every side reads from the page cache
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# "seconds peak_kib"; status 3 (the files differ) is what is expected.
timed() { { /usr/bin/time -f '%e %M' "$prog" "$@" >/dev/null || [ $? -eq 3 ]; } 2>&1 | tail -1; }
keys=(--schluessel 11:800100 --schluessel 21:800100 --schluessel 31:800100)
wc_times=() inhalt_times=() key_times=() inhalt_peak=0 key_peak=0
for _ in $(seq "$runs"); do
  wc_times+=("$( { /usr/bin/time -f '%e' wc -l "$alt" "$neu" >/dev/null; } 2>&1 )")
  out=$(timed "$alt" "$neu")
  inhalt_times+=("${out% *}")
  inhalt_peak=${out#* }
  out=$(timed "${keys[@]}" "$alt" "$neu")
  key_times+=("${out% *}")
  key_peak=${out#* }
done
changed=$("$prog" --format json --max 0 "$alt" "$neu" | sed -n 's/.*"summe":{\([^}]*\)}.*/\1/p' || true)
wc_med=$(printf '%s\n' "${wc_times[@]}" | median)
inhalt_med=$(printf '%s\n' "${inhalt_times[@]}" | median)
key_med=$(printf '%s\n' "${key_times[@]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
share() { awk -v m="$1" -v s="$size" 'BEGIN {printf "%.3f", m*1024/s}'; }
echo "bytes of both files:          $size"
echo "by content, totals:           $changed"
echo "wc -l over both, median s:    $wc_med"
echo "by content, median s:         $inhalt_med ($(ratio "$inhalt_med" "$wc_med")x wc -l)"
echo "by key, median s:             $key_med ($(ratio "$key_med" "$wc_med")x wc -l)"
echo "peak memory / size, content:  $(share "$inhalt_peak") ($inhalt_peak KiB)"
echo "peak memory / size, key:      $(share "$key_peak") ($key_peak KiB)"
