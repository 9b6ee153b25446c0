#!/usr/bin/env bash
# Builds the viewer and opens it on a sample file (or on the files given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Talvo
if [ $# -eq 0 ]; then set -- examples/milchleistung.ads examples/herdbuch.ads; fi
exec build/app/Talvo "$@"
