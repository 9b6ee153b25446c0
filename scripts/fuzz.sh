#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz and runs each for SECONDS (default
# 60) on a copy of its seed corpus in fuzz/korpus/. A crash leaves its input
# in build-fuzz/funde/ and ends this script with status 1: make it a fixture
# of the ordinary tests, then fix it.
# FUZZ_SEED fixes libFuzzer's seed, so that a run can be repeated.
# Usage: [FUZZ_SEED=N] fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(leser pruefung lexikon aufbereitung uebergabe archiv)

bash scripts/deps.sh
# Debian 12: clang 14 and its runtime (libFuzzer, the sanitizers).
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd=sudo
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALVO_FUZZ=ON -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/funde
status=0
for t in "${targets[@]}"; do
  # New inputs go to a working corpus; the checked-in seeds stay as they are.
  work=build-fuzz/korpus/$t
  mkdir -p "$work"
  echo "fuzz_$t: $seconds s"
  if ! build-fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      ${FUZZ_SEED:+-seed="$FUZZ_SEED"} \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/funde/$t-" \
      "$work" "fuzz/korpus/$t" >"build-fuzz/fuzz_$t.log" 2>&1; then
    tail -n 60 "build-fuzz/fuzz_$t.log"
    echo "fuzz_$t: FOUND a crash, see build-fuzz/funde/"
    status=1
  else
    grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "build-fuzz/fuzz_$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status
