#!/usr/bin/env bash
# The MIME package in one database with the system's own types, as after an
# install to /usr: ADIS files are known by name in either case and by their
# first bytes, and Ada specifications, which share the extension, stay Ada.
# Checked through Qt's database and through GLib's.
# Usage: mime.sh MIME_QUERY PACKAGE_XML
set -euo pipefail
query=$1 xml=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data/mime/packages" "$tmp/home" "$tmp/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$xml" "$tmp/data/mime/packages/"
export XDG_DATA_HOME=$tmp/home XDG_DATA_DIRS=$tmp/data
# Scratch files need no fsync; a local file needs no virtual file system.
export PKGSYSTEM_ENABLE_FSYNC=0 GIO_USE_VFS=local
update-mime-database "$tmp/data/mime"

declare -A content=(
  [adis]=$'DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n'
  [ada]=$'package Herde is\n   Anzahl : Integer := 0;\nend Herde;\n'
)
# file name, content, expected type
cases=(
  "herde.ads adis application/x-adis"
  "HERDE.ADS adis application/x-adis"
  "Herde.Ads adis application/x-adis"
  "herde adis application/x-adis"
  "herde_spec.ads ada text/x-adasrc"
)
fail=0
for c in "${cases[@]}"; do
  read -r name kind want <<<"$c"
  printf '%s' "${content[$kind]}" >"$tmp/files/$name"
  qt=$("$query" "$tmp/files/$name")
  glib=$(gio info -a standard::content-type "$tmp/files/$name" | sed -n 's/^ *standard::content-type: //p')
  for got in "qt:$qt" "gio:$glib"; do
    if [ "${got#*:}" != "$want" ]; then
      echo "FAIL $name (${got%%:*}): ${got#*:}, expected $want"
      fail=1
    fi
  done
  rm "$tmp/files/$name"
done
[ $fail -eq 0 ] && echo "MIME: ${#cases[@]} files as expected"
exit $fail
