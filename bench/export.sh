#!/usr/bin/env bash
# Export benchmark: in one run, alternating, `cat FILE > OUT` against
# talvo-export writing the 1 GB sample as JSON, its largest entity as CSV, the
# file as JSON Lines (to one file, "jsonl1", and into a folder) and into SQLite; the median of each, its
# ratio to cat, the processor time (user and system, all threads) and the
# peak memory against the file size. "zeros" writes as
# many bytes as the JSON has from /dev/zero: what writing alone costs. Outputs
# go to a scratch folder beside the sample (the same disk) and are removed
# after each run.
# Usage: bench/export.sh [build dir] [file]
set -euo pipefail
build=${1:-build}
file=${2:-/tmp/talvo-bench-1g.ads}
runs=${RUNS:-3}
prog=$build/export/talvo-export
[ -f "$file" ] || "$build/bench/gen_adis" "$file"
size=$(stat -c %s "$file")
scratch=$(mktemp -d "$(dirname "$file")/talvo-export-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cat "$file" >/dev/null  # every side reads from the page cache
# The entity with the most value lines.
largest=$("$prog" --summary "$file" | sort -t$'\t' -k4,4n | tail -1 | cut -f1)
hilfe=$("$prog" --help)
kinds=(cat json zeros csv)
grep -q -- '--format' <<<"$hilfe" && kinds+=(jsonl1)
grep -q -- '--ziel' <<<"$hilfe" && kinds+=(jsonl)
grep -q -- '--sqlite' <<<"$hilfe" && kinds+=(sqlite)

declare -A times cpus peaks outbytes
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Runs one kind, appends its seconds and keeps its peak memory (KiB).
measure() {
  local kind=$1 out
  case $kind in
    cat) out=$( { /usr/bin/time -f '%e %M %U %S' cat "$file" >"$scratch/out"; } 2>&1 ) ;;
    json) out=$( { /usr/bin/time -f '%e %M %U %S' "$prog" "$file" >"$scratch/out"; } 2>&1 ) ;;
    zeros) out=$( { /usr/bin/time -f '%e %M %U %S' head -c "${outbytes[json]}" /dev/zero >"$scratch/out"; } 2>&1 ) ;;
    csv) out=$( { /usr/bin/time -f '%e %M %U %S' "$prog" --csv "$largest" "$file" >"$scratch/out"; } 2>&1 ) ;;
    jsonl1) out=$( { /usr/bin/time -f '%e %M %U %S' "$prog" --format jsonl "$file" >"$scratch/out"; } 2>&1 ) ;;
    jsonl) out=$( { /usr/bin/time -f '%e %M %U %S' "$prog" --format jsonl --ziel "$scratch/out" "$file"; } 2>&1 ) ;;
    sqlite) out=$( { /usr/bin/time -f '%e %M %U %S' "$prog" --sqlite "$scratch/out" "$file"; } 2>&1 ) ;;
  esac
  out=$(tail -1 <<<"$out")
  read -r wall peak user sys <<<"$out"
  times[$kind]+="$wall "
  cpus[$kind]+="$(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}') "
  peaks[$kind]=$peak
  outbytes[$kind]=$(du -sb "$scratch/out" | cut -f1)
  rm -rf "$scratch/out"
  sync  # so that one side's writing back does not slow the next
}
load=$(cut -d' ' -f1-3 /proc/loadavg)
for _ in $(seq "$runs"); do
  for kind in "${kinds[@]}"; do measure "$kind"; done
done

echo "file bytes: $size, cores: $(nproc), load before: $load, runs: $runs, largest entity: $largest"
printf '%-8s %10s %8s %10s %12s %10s\n' kind median_s x_cat cpu_s out_bytes peak/size
cat_med=$(tr ' ' '\n' <<<"${times[cat]}" | grep . | median)
for kind in "${kinds[@]}"; do
  med=$(tr ' ' '\n' <<<"${times[$kind]}" | grep . | median)
  cpu=$(tr ' ' '\n' <<<"${cpus[$kind]}" | grep . | median)
  printf '%-8s %10s %8s %10s %12s %10s\n' "$kind" "$med" \
    "$(awk -v a="$med" -v b="$cat_med" 'BEGIN {printf "%.2f", a/b}')" "$cpu" "${outbytes[$kind]}" \
    "$(awk -v m="${peaks[$kind]}" -v s="$size" 'BEGIN {printf "%.3f", m*1024/s}')"
done
