#!/usr/bin/env bash
# The Debian package, built by CPack into a scratch folder: the same files as
# an install, dependencies found from the linked libraries, a maintainer,
# stripped programs and no maintainer scripts.
# Usage: package.sh CPACK_CONFIG FILES_TXT
set -euo pipefail
config=$1 expected=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$config" -G DEB -B "$tmp/out" >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL expected one .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}
fail=0
bad() { echo "FAIL $*"; fail=1; }

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort >"$tmp/got"
LC_ALL=C sort "$expected" >"$tmp/want"
diff -u "$tmp/want" "$tmp/got" || bad "package files differ from $expected"

[ "$(dpkg-deb -f "$deb" Package)" = talvo ] || bad "package name: $(dpkg-deb -f "$deb" Package)"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || bad "no maintainer"
dpkg-deb -x "$deb" "$tmp/v"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/v/usr/bin/talvo" --version)
[ "$(dpkg-deb -f "$deb" Version)" = "${version#talvo }-1" ] \
  || bad "package version $(dpkg-deb -f "$deb" Version), the program says '$version'"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 libc6 libstdc++6; do
  grep -qxF "$lib" <<<"$names" || bad "Depends lacks $lib: $depends"
done

members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ')
[ "$members" = "control md5sums " ] || bad "control members: $members"

dpkg-deb -x "$deb" "$tmp/x"
for prog in talvo talvo-export talvo-pruefen talvo-vergleich; do
  file -b "$tmp/x/usr/bin/$prog" | grep -q ', stripped' || bad "$prog is not stripped"
done

[ $fail -eq 0 ] && echo "package $(basename "$deb"): $(wc -l <"$tmp/want") files, Depends: $depends"
exit $fail
