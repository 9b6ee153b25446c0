#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize: the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
# With --tsan: the tests whose work runs on threads of its own (see threaded)
# under ThreadSanitizer, in build-tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan flags=(-DCMAKE_BUILD_TYPE=Debug -DTALVO_SANITIZE=ON -DTALVO_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
only=()
# The suites whose work runs on threads of its own: the check beside the
# dictionary's rules, export and its writers with several jobs and a named
# pipe, the file layer's temporary files made side by side, stopping a search,
# the comparison's two readers, the statistics' second thread, a folder's runs,
# the sort's two readers.
threaded='^(Export|ExportLexikon|ExportProzess|Mitschrift|Datensatz|DatensatzOrdner|AusgabePuffer|JsonLines|Pruefen|PruefenLexika|PruefenUnterFehlern|PruefungNebenher|DateiSchicht|Suche[A-Za-z]*|Vergleich|Statistik|StatistikTest|Sortierung|SortierungTest)\.|/LexikonFall\.'
if [ "${1:-}" = "--tsan" ]; then
  dir=build-tsan flags=(-DCMAKE_BUILD_TYPE=Debug -DTALVO_TSAN=ON -DTALVO_BENCH=OFF)
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
  only=(-R "$threaded")
fi
flags+=(-DTALVO_WERROR="${TALVO_WERROR:-OFF}")
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
# The tests get an empty TMPDIR of their own and must leave it empty.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/talvo-tests.XXXXXX")
TMPDIR=$tmp ctest --test-dir "$dir" --output-on-failure --timeout 120 -j2 "${only[@]}"
if [ -n "$(ls -A "$tmp")" ]; then
  echo "the tests left this in TMPDIR:"
  find "$tmp" -mindepth 1 | sed "s|^$tmp/|  |"
  exit 1
fi
rmdir "$tmp"
