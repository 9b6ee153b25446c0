#!/usr/bin/env python3
"""Lists the classes and functions that outgrow their aim.

A class counts its body in its header and, in each .cpp file that defines its
members, the whole file where it defines only that class's members, else the
spans of its own definitions; the second figure counts only its own
definitions (no includes, no free helpers). A function is a definition that opens at the
start of a line in a .cpp file and ends at the first "}" at the start of a
line after it; lambdas and local classes count with it. A heuristic, meant to
find what is clearly too big, not to measure exactly.

    python3 scripts/groessen.py [--klasse N] [--funktion N] [ordner ...]
"""
import argparse
import pathlib
import re
import sys

KLASSE = re.compile(r"^(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b[^;]*$")
DEFINITION = re.compile(r"^(?!(?:namespace|class|struct|enum|using|typedef|template|extern|static_assert)\b)(?=[A-Za-z_])(?:[^(=;]*?[\s*&])?([\w:~]+)\s*\(")


def klassen(datei, zeilen):
    """Yields (name, lines) for each class body at the start of a line."""
    i = 0
    while i < len(zeilen):
        m = KLASSE.match(zeilen[i])
        if m and (zeilen[i].rstrip().endswith("{") or (i + 1 < len(zeilen) and zeilen[i + 1].startswith(" "))):
            ende = i
            while ende < len(zeilen) and not zeilen[ende].startswith("};"):
                ende += 1
            yield m.group(1), ende - i + 1
            i = ende
        i += 1


def funktionen(zeilen):
    """Yields (name, first line from 1, lines) for each definition."""
    i = 0
    while i < len(zeilen):
        m = DEFINITION.match(zeilen[i])
        if m:
            # The body opens before a ";" ends a declaration.
            j = i
            while j < len(zeilen) and "{" not in zeilen[j] and ";" not in zeilen[j]:
                j += 1
            if j < len(zeilen) and "{" in zeilen[j] and not zeilen[j].rstrip().endswith("};"):
                ende = j
                while ende < len(zeilen) and not (zeilen[ende].startswith("}") and ende > i or (ende == j and zeilen[j].rstrip().endswith("}"))):
                    ende += 1
                yield m.group(1), i + 1, ende - i + 1
                i = ende
        i += 1


def main():
    arg = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arg.add_argument("--klasse", type=int, default=500)
    arg.add_argument("--funktion", type=int, default=80)
    arg.add_argument("ordner", nargs="*", default=["app", "lib", "platform"])
    a = arg.parse_args()
    wurzel = pathlib.Path(__file__).resolve().parent.parent
    dateien = sorted(p for o in a.ordner for p in (wurzel / o).rglob("*") if p.suffix in (".h", ".cpp"))
    groesse = {}
    definiert = {}  # class -> {cpp: lines of its definitions}
    lang = []
    for p in dateien:
        zeilen = p.read_text(encoding="utf-8", errors="replace").splitlines()
        if p.suffix == ".h":
            for name, n in klassen(p, zeilen):
                groesse[name] = groesse.get(name, 0) + n
            continue
        eigene = {}
        for name, von, n in funktionen(zeilen):
            if n > a.funktion:
                lang.append((n, f"{p.relative_to(wurzel)}:{von}", name))
            if "::" in name:
                k = name.split("::")[-2]
                eigene[k] = eigene.get(k, 0) + n
        for k, n in eigene.items():
            definiert.setdefault(k, {})[p] = (len(zeilen) if len(eigene) == 1 else n, n)
    bericht = []
    for k, n in groesse.items():
        teile = definiert.get(k, {})
        summe = n + sum(d for d, _ in teile.values())
        eigen = n + sum(e for _, e in teile.values())
        if summe > a.klasse:
            namen = ", ".join(str(p.relative_to(wurzel)) for p in teile)
            bericht.append((summe, eigen, k, namen))
    print(f"Klassen über {a.klasse} Zeilen (Dateien; eigene Definitionen):")
    for summe, eigen, k, namen in sorted(bericht, reverse=True):
        print(f"  {summe:5} {eigen:5}  {k}  ({namen})")
    print(f"Funktionen über {a.funktion} Zeilen:")
    for n, ort, name in sorted(lang, reverse=True):
        print(f"  {n:5}  {name}  {ort}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
