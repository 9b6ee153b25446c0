#!/usr/bin/env bash
# Search benchmark: in one run, the load of the 1 GB sample, then a search
# without a hit over its largest entity, a filter and going to lines; each
# against the load time, with the peak memory.
# Usage: bench/suche.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g.ads}
[ -f "$file" ] || "$build/bench/gen_adis" "$file"
cat "$file" >/dev/null  # load and search both read from the page cache
"$build/bench/suche_adis" "$file"
