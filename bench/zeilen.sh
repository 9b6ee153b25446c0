#!/usr/bin/env bash
# Lines-view benchmark: "Ansicht › Zeilen der Datei" on the 1 GB sample, opened
# together with the file: seconds until every line is counted (against `wc -l`),
# and one screen painted at the last line and in the middle.
# Usage: bench/zeilen.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g.ads}
runs=${RUNS:-3}
[ -f "$file" ] || "$build/bench/gen_adis" "$file"
cat "$file" >/dev/null
s=$(date +%s.%N); wc -l "$file" >/dev/null; e=$(date +%s.%N)
echo "wc -l s: $(awk -v s="$s" -v e="$e" 'BEGIN {print e-s}')"
for _ in $(seq "$runs"); do "$build/bench/zeilen_ansicht" "$file" 2>/dev/null; done
