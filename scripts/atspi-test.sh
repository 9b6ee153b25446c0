#!/usr/bin/env bash
# Reads the viewer's grid with a screen reader's interface (AT-SPI): a virtual
# X server and an accessibility bus of its own, then scripts/atspi-tabelle.py.
# Exits 77 (a skipped test) where Xvfb, D-Bus, the AT-SPI bus or pyatspi are missing.
# Usage: scripts/atspi-test.sh VIEWER
set -euo pipefail
viewer=$(realpath "$1")
hier=$(dirname "$(realpath "$0")")
launcher=""
for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$p" ] && launcher=$p && break
done
for cmd in Xvfb dbus-run-session xdotool; do
  command -v "$cmd" >/dev/null || { echo "$cmd fehlt: übersprungen"; exit 77; }
done
[ -n "$launcher" ] || { echo "at-spi-bus-launcher fehlt: übersprungen"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi fehlt: übersprungen"; exit 77; }

if [ "${1:-}" != "--innen" ] && [ -z "${TALVO_ATSPI_INNEN:-}" ]; then
  export TALVO_ATSPI_INNEN=1
  exec dbus-run-session -- bash "$0" "$viewer"
fi

# Inside the session: an X server on a free display, then the bus.
laufzeit=$(mktemp -d)
export XDG_RUNTIME_DIR=$laufzeit
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$laufzeit/display" >/dev/null 2>&1 &
xvfb=$!
bus=""
aufraeumen() {
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$laufzeit"
}
trap aufraeumen EXIT
for _ in $(seq 50); do [ -s "$laufzeit/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$laufzeit/display")"
"$launcher" --launch-immediately &
bus=$!
sleep 1
/usr/bin/python3 "$hier/atspi-tabelle.py" "$viewer"
