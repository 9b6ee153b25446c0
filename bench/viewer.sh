#!/usr/bin/env bash
# Viewer benchmark: time until the first entity of the 1 GB sample is painted in
# a viewer window, against `wc -l` on the same file, alternating; and the time to
# paint one screen at the end of the largest entity.
# Usage: bench/viewer.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g.ads}
runs=${RUNS:-5}
[ -f "$file" ] || "$build/bench/gen_adis" "$file"
cat "$file" >/dev/null
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
wc_t=() open_t=() paint_t=()
for _ in $(seq "$runs"); do
  s=$(date +%s.%N); wc -l "$file" >/dev/null; e=$(date +%s.%N)
  wc_t+=("$(awk -v s="$s" -v e="$e" 'BEGIN {print e-s}')")
  out=$("$build/bench/viewer_open" "$file" 2>/dev/null)
  open_t+=("$(echo "$out" | awk '{print $2}')")
  paint_t+=("$(echo "$out" | awk '{print $6}')")
done
wc_med=$(printf '%s\n' "${wc_t[@]}" | median)
open_med=$(printf '%s\n' "${open_t[@]}" | median)
echo "wc -l median s:                 $wc_med"
echo "first entity painted median s:  $open_med"
echo "ratio to wc -l:                 $(awk -v a="$open_med" -v b="$wc_med" 'BEGIN {printf "%.2f", a/b}')"
echo "paint at end of largest, ms:    $(printf '%s\n' "${paint_t[@]}" | median)"
# The same screen with a data dictionary loaded and the values shown as meant.
lex=${LEXIKON:-/tmp/talvo-bench-lexikon.ads}
[ -f "$lex" ] || "$build/bench/gen_lexikon" "$lex"
lex_t=()
for _ in $(seq "$runs"); do
  out=$("$build/bench/viewer_open" "$file" "$lex" 2>/dev/null)
  lex_t+=("$(echo "$out" | awk '{print $6}')")
done
echo "same, dictionary and values as meant, ms: $(printf '%s\n' "${lex_t[@]}" | median)"
