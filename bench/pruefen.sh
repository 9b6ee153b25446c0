#!/usr/bin/env bash
# Check benchmark: talvo-pruefen on the 1 GB sample against `wc -l` on the same
# file, alternating, without and with a data dictionary (given, and chosen
# from a folder by the file's header), and its peak memory against the file
# size; then a file with a finding on every line (ten million lines), for the
# memory and the size of the report. The sample names the dictionary's
# version in a header; its values are random, so that nearly every value
# breaks a rule of the dictionary (counted, 1000 kept per rule).
# Usage: bench/pruefen.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g-kopf.ads}
runs=${RUNS:-5}
prog=$build/pruefen/talvo-pruefen
[ -f "$file" ] || "$build/bench/gen_adis" "$file" 1000000000 BENCH-1
lexika=/tmp/talvo-bench-lexika
lexikon=$lexika/aded.ads
mkdir -p "$lexika"
[ -f "$lexikon" ] || "$build/bench/gen_lexikon" "$lexikon" >/dev/null
size=$(stat -c %s "$file")
cat "$file" >/dev/null  # every side reads from the page cache
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Runs talvo-pruefen under /usr/bin/time: "seconds peak_kib"; status 3 (findings) is fine.
timed() { { /usr/bin/time -f '%e %M' "$prog" "$@" >/dev/null || [ $? -eq 3 ]; } 2>&1 | tail -1; }
wc_times=() check_times=() lex_times=() wahl_times=() peak=0 lex_peak=0
for _ in $(seq "$runs"); do
  wc_times+=("$( { /usr/bin/time -f '%e' wc -l "$file" >/dev/null; } 2>&1 )")
  out=$(timed "$file")
  check_times+=("${out% *}")
  peak=${out#* }
  out=$(timed --lexikon "$lexikon" "$file")
  lex_times+=("${out% *}")
  lex_peak=${out#* }
  out=$(timed --lexika "$lexika" "$file")
  wahl_times+=("${out% *}")
done
wc_med=$(printf '%s\n' "${wc_times[@]}" | median)
check_med=$(printf '%s\n' "${check_times[@]}" | median)
lex_med=$(printf '%s\n' "${lex_times[@]}" | median)
wahl_med=$(printf '%s\n' "${wahl_times[@]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
echo "file bytes:                 $size"
echo "wc -l median s:             $wc_med"
echo "check median s:             $check_med"
echo "ratio check / wc -l:        $(ratio "$check_med" "$wc_med")"
echo "check --lexikon median s:   $lex_med"
echo "ratio --lexikon / wc -l:    $(ratio "$lex_med" "$wc_med")"
echo "check --lexika median s:    $wahl_med"
echo "ratio --lexika / wc -l:     $(ratio "$wahl_med" "$wc_med")"
echo "peak memory / size:         $(awk -v m="$peak" -v s="$size" 'BEGIN {printf "%.4f", m*1024/s}') ($peak KiB)"
echo "peak memory --lexikon:      $(awk -v m="$lex_peak" -v s="$size" 'BEGIN {printf "%.4f", m*1024/s}') ($lex_peak KiB)"
"$prog" --format json --lexika "$lexika" "$file" | grep -o '"dictionary": {[^}]*}' || true

# Every value line too short: ten million findings of S14.
bad=/tmp/talvo-bench-befunde.ads
lines=10000000
[ -f "$bad" ] || awk -v n="$lines" 'BEGIN {
  printf "DH00001100800105052\r\n"; for (i = 0; i < n; i++) printf "VN000011ABC\r\n"; printf "ZN\r\n" }' >"$bad"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
out=$( { /usr/bin/time -f '%e %M' "$prog" --format json -o "$report" "$bad" || [ $? -eq 3 ]; } 2>&1 | tail -1)
echo "finding on every line:      $lines lines, $(stat -c %s "$bad") bytes"
echo "  check s:                  ${out% *}"
echo "  peak memory KiB:          ${out#* }"
echo "  JSON report bytes:        $(stat -c %s "$report") (S14 total $(grep -o '"S14": [0-9]*' "$report"))"
