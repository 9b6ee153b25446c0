#!/usr/bin/env bash
# cmake --install into a scratch DESTDIR with prefix /usr: exactly the files of
# files.txt, icons of the size their folder names, manual pages in English
# (man1) and German (de/man1) that format without warnings, every option a
# program accepts in its --help (German and English) and in both its manual
# pages (and no other), and a desktop entry and metadata that point at files
# that are really there.
# Usage: install.sh BUILD_DIR FILES_TXT
set -euo pipefail
build=$1 expected=$2
src=$(cd "$(dirname "$0")/../.." && pwd)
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

for page in "$root"/usr/share/man/man1/*.1 "$root"/usr/share/man/de/man1/*.1; do
  warn=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warn" ] || bad "$page: $warn"
done

for prog in talvo talvo-export talvo-pruefen talvo-vergleich; do
  [ -x "$root/usr/bin/$prog" ] || bad "$prog is not executable"
done
for prog in talvo-export talvo-pruefen talvo-vergleich; do
  version=$("$root/usr/bin/$prog" --version)
  [ "$version" = "$prog $(sed -n 's/.*"Talvo \([0-9.]*\)".*/\1/p' "$root/usr/share/man/man1/talvo.1")" ] \
    || bad "$prog --version says '$version', the manual page another version"
done
# One version everywhere: the viewer, the AppStream release.
version=$("$root/usr/bin/talvo-export" --version)
viewer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/talvo" --version)
[ "$viewer" = "talvo ${version#talvo-export }" ] || bad "talvo --version says '$viewer', not '$version'"
grep -q "<release version=\"${version#talvo-export }\"" "$root/usr/share/metainfo/de.talvo.Talvo.metainfo.xml" \
  || bad "the AppStream release is not ${version#talvo-export }"

# Options: what a program accepts, its --help lists in either language (an
# option at the start of a line, indented by two) and the OPTIONS section of
# its English and the OPTIONEN section of its German manual page hold (a tag)
# must be one set. A command-line tool says "unbekannte Option" (in German) of
# what it does not accept, so every option-like string of the sources is asked;
# the viewer takes any other argument as a file name, so its options are the
# ones its own sources compare arguments with.
literals() { grep -rhoE '"(-[a-z]|--[a-z0-9-]*)"' "$@" | tr -d '"' | LC_ALL=C sort -u; }
help_options() { sed -n 's/^  \(-[-a-z0-9]*\).*/\1/p' | LC_ALL=C sort -u; }
page_options() {
  groff -k -man -Tutf8 -P-cbou "$1" | sed -n '/^OPTION\(EN\|S\)$/,/^[^ ]/p' |
    sed -n 's/^ \{7\}\(-[-a-z0-9]*\).*/\1/p' | LC_ALL=C sort -u
}
accepts() {
  local said
  said=$(LANGUAGE=de timeout 10 "$@" </dev/null 2>&1 >/dev/null) || true
  ! grep -qi "unbekannte Option" <<<"$said"
}
same_options() {  # program, accepted, listed by --help, in the manual page
  local opt
  for opt in $2; do
    grep -qxF -- "$opt" <<<"$3" || bad "$1 accepts $opt, its --help does not list it"
    grep -qxF -- "$opt" <<<"$4" || bad "$1 accepts $opt, its manual page does not list it"
  done
  for opt in $3; do grep -qxF -- "$opt" <<<"$2" || bad "$1 --help lists $opt, which it does not accept"; done
  for opt in $4; do grep -qxF -- "$opt" <<<"$2" || bad "$1.1 lists $opt, which it does not accept"; done
}
candidates=$(literals "$src"/platform "$src"/lib "$src"/app "$src"/export "$src"/pruefen "$src"/vergleich)
for prog in talvo-export talvo-pruefen talvo-vergleich; do
  bin=$root/usr/bin/$prog
  listed=$(LANGUAGE=de "$bin" --help | help_options)
  listed_en=$(LANGUAGE=en "$bin" --help | help_options)
  paged=$(page_options "$root/usr/share/man/man1/$prog.1")
  paged_de=$(page_options "$root/usr/share/man/de/man1/$prog.1")
  accepted=$(for opt in $(printf '%s\n' $candidates $listed $listed_en $paged $paged_de | LC_ALL=C sort -u); do
    if accepts "$bin" "$opt"; then echo "$opt"; fi
  done)
  same_options "$prog" "$accepted" "$listed" "$paged"
  same_options "$prog (English --help, German page)" "$accepted" "$listed_en" "$paged_de"
done
accepted=$(literals "$src"/app/*.cpp "$src"/app/windows)
for sprache in de en; do
  listed=$(LANGUAGE=$sprache env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/talvo" --help | help_options)
  same_options "talvo ($sprache)" "$accepted" "$listed" "$(page_options "$root/usr/share/man/man1/talvo.1")"
done
same_options "talvo (German page)" "$accepted" "$listed" \
  "$(page_options "$root/usr/share/man/de/man1/talvo.1")"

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
