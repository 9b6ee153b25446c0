#!/usr/bin/env bash
# Builds the viewer and opens it on the sample files (or on the files given).
# The viewer starts in the caller's folder, so relative names mean what they
# meant where the command was typed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target Talvo
if [ $# -eq 0 ]; then set -- "$root/examples/milchleistung.ads" "$root/examples/herdbuch.ads"; fi
exec "$root/build/app/Talvo" "$@"
