#!/usr/bin/env bash
# Builds the Debian package: a release build without tests or benchmarks in
# build-pkg, then CPack. Prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF >/dev/null
cmake --build build-pkg
rm -f build-pkg/talvo_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
ls "$PWD"/build-pkg/talvo_*.deb
