#!/usr/bin/python3
"""Reads the viewer's grid the way a screen reader does, over AT-SPI.

Starts the viewer on a file of its own, finds the table of values among the
viewer's accessible objects, reads a cell's text and its column and row
headers, moves the cursor with the keyboard and follows the current cell by
the focus events the viewer sends. Runs inside a session that has an X server
($DISPLAY) and the accessibility bus; scripts/atspi-test.sh makes both.

Usage: atspi-tabelle.py VIEWER
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# Two fields of 5 and 3 characters; line 2 marks its value with status F.
DATEI = (b"DH0000110080010505000800106030\r\n"
         b"VN000011Apfel123\r\n"
         b"VF000011Birne456\r\n"
         b"VN000011Kiwi 789\r\n"
         b"ZN\r\n")


def fehler(text):
    print("FEHLER: " + text, file=sys.stderr)
    sys.exit(1)


def warte(bedingung, sekunden=20.0):
    """Runs the event loop until bedingung() gives something, or gives None."""
    ende = time.monotonic() + sekunden
    kontext = GLib.MainContext.default()
    while time.monotonic() < ende:
        while kontext.pending():
            kontext.iteration(False)
        wert = bedingung()
        if wert:
            return wert
        time.sleep(0.1)
    return None


def programm(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def tabelle(wurzel, name):
    """The first table of that name below wurzel; a table's cells are not walked."""
    stapel = [wurzel]
    while stapel:
        obj = stapel.pop()
        if obj is None:
            continue
        try:
            rolle = obj.getRole()
            if rolle == pyatspi.ROLE_TABLE:
                if obj.name == name:
                    return obj
                continue
            if rolle in (pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE):
                continue
            stapel.extend(obj.getChildAtIndex(i) for i in range(obj.childCount))
        except Exception:
            continue
    return None


def main():
    if len(sys.argv) != 2:
        fehler("Aufruf: atspi-tabelle.py PROGRAMM")
    ordner = tempfile.mkdtemp()
    pfad = os.path.join(ordner, "obst.ads")
    with open(pfad, "wb") as f:
        f.write(DATEI)
    # The viewer is killed at the end: what it keeps in TMPDIR goes with the folder.
    umgebung = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                    XDG_CONFIG_HOME=ordner, TMPDIR=ordner)
    viewer = subprocess.Popen([sys.argv[1], pfad], env=umgebung)
    try:
        pruefe(viewer)
    finally:
        viewer.kill()
        viewer.wait()
        for name in os.listdir(ordner):
            p = os.path.join(ordner, name)
            if os.path.isfile(p):
                os.remove(p)
        subprocess.run(["rm", "-rf", ordner], check=False)


def pruefe(viewer):
    app = warte(lambda: programm(viewer.pid))
    if not app:
        fehler("das Programm erscheint nicht auf dem Bus der Barrierefreiheit")
    werte = warte(lambda: tabelle(app, "Werte"))
    if not werte:
        fehler("keine Tabelle namens \"Werte\"")
    t = werte.queryTable()
    if not warte(lambda: t.nRows == 3 and t.nColumns == 2):
        fehler("die Tabelle hat %d Zeilen und %d Spalten, nicht 3 und 2" % (t.nRows, t.nColumns))
    zelle = t.getAccessibleAt(1, 0)
    print("Zelle (2, 1): %r, Rolle %s" % (zelle.name, zelle.getRoleName()))
    if zelle.name != "Birne" or zelle.getRole() != pyatspi.ROLE_TABLE_CELL:
        fehler("die Zelle (2, 1) heißt %r" % zelle.name)
    kopf = t.getColumnHeader(1)
    print("Spaltenkopf 2: %r, Beschreibung %r" % (kopf.name if kopf else None,
                                                  t.getColumnDescription(1)))
    if kopf is None or not kopf.name.startswith("800106"):
        fehler("der Kopf der Spalte 2 ist %r" % (kopf.name if kopf else None))
    zeilenkopf = t.getRowHeader(1)
    print("Zeilenkopf 2: %r" % (zeilenkopf.name if zeilenkopf else None))
    if zeilenkopf is None or zeilenkopf.name != "2":
        fehler("der Kopf der Zeile 2 ist %r" % (zeilenkopf.name if zeilenkopf else None))

    # The current cell, by the events a screen reader follows.
    gesehen = []

    def fokus(ereignis):
        if ereignis.detail1 == 1 and ereignis.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            gesehen.append(ereignis.source.name)

    pyatspi.Registry.registerEventListener(fokus, "object:state-changed:focused")
    # A click into the first cell gives the grid the keyboard.
    erste = t.getAccessibleAt(0, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(erste.x + erste.width // 2),
                    str(erste.y + erste.height // 2), "click", "1"], check=True)
    if not warte(lambda: gesehen and gesehen[-1] == "Apfel"):
        fehler("kein Fokus auf der Zelle \"Apfel\" (gesehen: %r)" % gesehen)
    for taste, erwartet in (("Down", "Birne"), ("Down", "Kiwi"), ("Right", "789"),
                            ("Up", "456")):
        subprocess.run(["xdotool", "key", taste], check=True)
        if not warte(lambda: gesehen and gesehen[-1] == erwartet):
            fehler("nach %s kein Fokus auf %r (gesehen: %r)" % (taste, erwartet, gesehen))
        print("%s: der Fokus ist auf %r" % (taste, gesehen[-1]))
    pyatspi.Registry.deregisterEventListener(fokus, "object:state-changed:focused")
    print("ok")


if __name__ == "__main__":
    main()
