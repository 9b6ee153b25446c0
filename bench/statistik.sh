#!/usr/bin/env bash
# Statistics benchmark: loads the 1 GB sample and, in the same run, computes
# the statistics of every field of its largest entity (statistik_adis), RUNS
# times; then times `talvo-export --statistik` of that entity (load and
# statistics in one call) against the load alone. Medians.
# Usage: bench/statistik.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g.ads}
runs=${RUNS:-5}
[ -f "$file" ] || "$build/bench/gen_adis" "$file"
cat "$file" >/dev/null  # every side reads from the page cache
med() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
loads=() stats=() ratios=() cpus=() exports=() plain=()
for _ in $(seq "$runs"); do
  out=$("$build/bench/statistik_adis" "$file")
  loads+=("$(awk '/^load s/ {print $3}' <<<"$out")")
  stats+=("$(awk '/^statistics s/ {print $3}' <<<"$out")")
  ratios+=("$(awk '/^ratio statistics/ {print $5}' <<<"$out")")
  cpus+=("$(awk '/^ratio processor/ {print $4}' <<<"$out")")
  last=$out
  t=$( { /usr/bin/time -f '%e' "$build/bench/load_adis" "$file" >/dev/null; } 2>&1 )
  plain+=("$t")
  t=$( { /usr/bin/time -f '%e %M' "$build/export/talvo-export" --statistik --csv 1 "$file" >/dev/null; } 2>&1 )
  exports+=("${t% *}")
  peak=${t#* }
done
echo "$last" | grep -E 'largest|fields exact|peak'
echo "load median s:                    $(printf '%s\n' "${loads[@]}" | med)"
echo "statistics median s:              $(printf '%s\n' "${stats[@]}" | med)"
echo "ratio statistics / load, median:  $(printf '%s\n' "${ratios[@]}" | med)"
echo "ratio of processor times, median: $(printf '%s\n' "${cpus[@]}" | med)"
load_med=$(printf '%s\n' "${plain[@]}" | med)
export_med=$(printf '%s\n' "${exports[@]}" | med)
echo "load_adis median s:               $load_med"
echo "export --statistik --csv 1 s:     $export_med (peak $peak KiB)"
echo "ratio export / load_adis:         $(awk -v a="$export_med" -v b="$load_med" 'BEGIN {printf "%.2f", a/b}')"
