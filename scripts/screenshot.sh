#!/usr/bin/env bash
# Starts the viewer under a virtual X server and saves a screenshot.
# Usage: scripts/screenshot.sh OUT.png [seconds] -- ARGS...
set -euo pipefail
out=$1; shift
wait=${1:-3}; shift || true
[ "${1:-}" = "--" ] && shift
bin=${TALVO_BIN:-build/app/Talvo}
export DISPLAY=:97
Xvfb :97 -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
"$bin" "$@" &
app=$!
sleep "$wait"
import -window root "$out"
kill $app 2>/dev/null || true
