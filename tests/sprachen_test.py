#!/usr/bin/env python3
"""Every text the programs show is translated.

1. lupdate reads the sources into a copy of each sprachen/talvo_XX.ts: a text
   without a finished translation there fails.
2. A text shown by a widget call straight from a literal, past the
   translation system, fails: setText("..."), addAction(QStringLiteral("...")).

usage: sprachen_test.py LUPDATE SOURCE_DIR
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

lupdate, quelle = sys.argv[1], sys.argv[2]
ordner = ["app", "platform", "lib", "kommando", "export", "pruefen", "vergleich", "sprachen"]
fehler = []

with tempfile.TemporaryDirectory() as tmp:
    for ts in sorted(glob.glob(os.path.join(quelle, "sprachen", "talvo_*.ts"))):
        kopie = os.path.join(tmp, os.path.basename(ts))
        shutil.copy(ts, kopie)
        subprocess.run([lupdate, "-silent", "-locations", "none", "-tr-function-alias",
                        "translate+=Uebersetzt,translate+=Tr", *ordner, "-ts", kopie],
                       cwd=quelle, check=True, stdout=subprocess.DEVNULL)
        for kontext in ET.parse(kopie).getroot().iter("context"):
            name = kontext.findtext("name")
            for m in kontext.iter("message"):
                t = m.find("translation")
                art = t.get("type", "")
                if art in ("vanished", "obsolete"):
                    continue
                if art == "unfinished" or not (t.text or "").strip():
                    fehler.append(f"{os.path.basename(ts)}: {name}: not translated: "
                                  f"{m.findtext('source')!r}")

# A widget's text given as a plain literal.
aufruf = re.compile(
    r'\b(setText|setToolTip|setWindowTitle|setStatusTip|setPlaceholderText|setWhatsThis|'
    r'addAction|addMenu|addRow|addButton|addItem|addItems|addTab|SetHint|Zeige|Meldung|'
    r'QLabel|QCheckBox|QRadioButton|QPushButton|QAction|QGroupBox|QFileDialog|'
    r'warning|information|critical|question)\s*\(\s*(?:[\w&>*.-]+,\s*)?'
    r'(?:\{\s*)?(?:QStringLiteral\(|QString::fromUtf8\(|QLatin1String\()?'
    r'"[^"]*[A-Za-zÄÖÜäöüß]{2,}')
for pfad in sorted(glob.glob(os.path.join(quelle, "**", "*.cpp"), recursive=True)):
    rel = os.path.relpath(pfad, quelle)
    if rel.split(os.sep)[0] not in ("app", "platform", "lib"):
        continue
    with open(pfad, encoding="utf-8") as f:
        for nr, zeile in enumerate(f, 1):
            if aufruf.search(zeile):
                fehler.append(f"{rel}:{nr}: shown without translation: {zeile.strip()}")

for f in fehler:
    print(f)
print(f"{len(fehler)} texts not translated")
sys.exit(1 if fehler else 0)
