#!/usr/bin/env bash
# Sort benchmark: in one run, the load of a 1 GB sample of values (gen_werte), then sorting its
# largest entity by a numeric field (at most the load time is the goal), a
# search without a hit through the whole file and going to lines of the file
# in any entity; RUNS runs (default 3).
# Usage: bench/sortieren.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-werte-1g.ads}
runs=${RUNS:-3}
[ -f "$file" ] || "$build/bench/gen_werte" "$file"
cat "$file" >/dev/null  # load and sort both read from the page cache
for i in $(seq "$runs"); do
  echo "run $i"
  "$build/bench/sortieren_adis" "$file"
done
