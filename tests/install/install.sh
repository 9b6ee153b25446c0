#!/usr/bin/env bash
# cmake --install into a scratch DESTDIR with prefix /usr: exactly the files of
# files.txt, icons of the size their folder names, manual pages that format
# without warnings and know every option, and a desktop entry and metadata
# that point at files that are really there.
# Usage: install.sh BUILD_DIR FILES_TXT
set -euo pipefail
build=$1 expected=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/log"
fail=0
bad() { echo "FAIL $*"; fail=1; }

(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/got"
LC_ALL=C sort "$expected" >"$tmp/want"
diff -u "$tmp/want" "$tmp/got" || bad "installed files differ from $expected"

for png in "$root"/usr/share/icons/hicolor/*/apps/talvo.png; do
  n=$(basename "$(dirname "$(dirname "$png")")")   # 48x48
  file -b "$png" | grep -q "^PNG image data, ${n%x*} x ${n#*x}," || bad "$png: $(file -b "$png")"
done

for page in "$root"/usr/share/man/man1/*.1; do
  warn=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warn" ] || bad "$page: $warn"
done

for prog in talvo talvo-export talvo-pruefen; do
  [ -x "$root/usr/bin/$prog" ] || bad "$prog is not executable"
done
for prog in talvo-export talvo-pruefen; do
  version=$("$root/usr/bin/$prog" --version)
  [ "$version" = "$prog $(sed -n 's/.*"Talvo \([0-9.]*\)".*/\1/p' "$root/usr/share/man/man1/talvo.1")" ] \
    || bad "$prog --version says '$version', the manual page another version"

  # Every option that --help lists has its entry in the manual page.
  page=$(groff -k -man -Tutf8 -P-cbou "$root/usr/share/man/man1/$prog.1")
  for opt in $("$root/usr/bin/$prog" --help | sed -n 's/^  \(-[-a-z]*\).*/\1/p'); do
    grep -qE "^ {7}$opt( |$)" <<<"$page" || bad "$prog.1 lacks $opt"
  done
done
# One version everywhere: the viewer, the AppStream release.
version=$("$root/usr/bin/talvo-export" --version)
viewer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/talvo" --version)
[ "$viewer" = "talvo ${version#talvo-export }" ] || bad "talvo --version says '$viewer', not '$version'"
grep -q "<release version=\"${version#talvo-export }\"" "$root/usr/share/metainfo/de.talvo.Talvo.metainfo.xml" \
  || bad "the AppStream release is not ${version#talvo-export }"
page=$(groff -k -man -Tutf8 -P-cbou "$root/usr/share/man/man1/talvo.1")
for opt in $(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/talvo" --help | sed -n 's/^  \(-[-a-z]*\).*/\1/p'); do
  grep -qE "^ {7}$opt( |$)" <<<"$page" || bad "talvo.1 lacks $opt"
done

desktop=$root/usr/share/applications/de.talvo.Talvo.desktop
exec_prog=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_prog" ] || bad "Exec=$exec_prog is not installed"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || bad "Icon=$icon is not installed"
grep -q "^MimeType=application/x-adis;$" "$desktop" || bad "desktop entry lacks the MIME type"
grep -q '<mime-type type="application/x-adis">' "$root/usr/share/mime/packages/talvo.xml" \
  || bad "MIME package lacks application/x-adis"
grep -q '<launchable type="desktop-id">de.talvo.Talvo.desktop</launchable>' \
  "$root/usr/share/metainfo/de.talvo.Talvo.metainfo.xml" || bad "metainfo launches another desktop id"

[ $fail -eq 0 ] && echo "install: $(wc -l <"$tmp/want") files as expected"
exit $fail
