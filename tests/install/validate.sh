#!/usr/bin/env bash
# The desktop entry and the AppStream metadata, by the tools distributions
# check them with; any remark, not only an error, fails.
# Usage: validate.sh desktop|metainfo FILE
set -euo pipefail
case $1 in
  desktop)
    out=$(desktop-file-validate "$2" 2>&1) || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; } ;;
  metainfo)
    appstreamcli validate --no-net --strict "$2" ;;
  *) echo "unknown kind $1"; exit 2 ;;
esac
