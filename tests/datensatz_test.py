#!/usr/bin/env python3
"""The datasets of talvo-export read back the way engines read them (Python's
json, csv and sqlite3, the last on libsqlite3) and compared with talvo-export's
JSON of the same files: a folder of JSON Lines, one of CSV, a SQLite database;
a failing file among good ones, two runs over the same files, a file name that
is not UTF-8.

Usage: datensatz_test.py TALVO_EXPORT EXAMPLES_DIR
"""
import csv
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

PROG = ""
BEISPIELE = ""

# Written here: an entity defined twice with the same fields (its lines go to
# one file), a comment between value lines, LF-free CR LF lines, an umlaut in
# Windows-1252, a number with decimals and no value.
EIGENE = (b"DH00007100800105030008001090510\r\n"
          b"VN00007100700123\r\n"
          b"CN ein Kommentar\r\n"
          b"VN000071???K\xfche \r\n"
          b"ZN\r\n"
          b"DH00007100800105030008001090510\r\n"
          b"VD00007101200010\r\n"
          b"ZN\r\n")


def starte(*args, status=0):
    lauf = subprocess.run([PROG, *args], capture_output=True, timeout=120)
    if status is not None and lauf.returncode != status:
        raise AssertionError(f"{args}: status {lauf.returncode}: {lauf.stderr.decode(errors='replace')}")
    return lauf


def als_json(datei, optionen):
    """Entity number -> (items, rows, lines) over all its definitions, in order."""
    entitaeten = {}
    for e in json.loads(starte(*optionen, datei).stdout):
        items = [f["item"] for f in e["fields"]]
        alt = entitaeten.setdefault(e["entity"], (items, [], []))
        alt[1].extend(e["rows"])
        alt[2].extend(e["lines"])
    return entitaeten


def ausgabe(datei):
    """The name of a source's outputs in a folder: its name and a hash of its path."""
    ziel = os.path.join(tempfile.gettempdir(), "talvo-name-%d" % os.getpid())
    starte("--format", "jsonl", "--ziel", ziel, datei)
    try:
        with open(os.path.join(ziel, "_schema.json"), encoding="utf-8") as f:
            (quelle,) = json.load(f)["sources"]
        return quelle["name"]
    finally:
        for w, ordner, dateien in os.walk(ziel, topdown=False):
            for d in dateien:
                os.remove(os.path.join(w, d))
            for o in ordner:
                os.rmdir(os.path.join(w, o))
        os.rmdir(ziel)


def datei_zeilen(datei):
    with open(datei, "rb") as f:
        return f.read().split(b"\r\n")


class Datensatz(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.ordner = self.tmp.name
        eigene = os.path.join(self.ordner, "eigene.ads")
        with open(eigene, "wb") as f:
            f.write(EIGENE)
        self.lexikon = os.path.join(BEISPIELE, "datenlexikon.ads")
        self.dateien = [os.path.join(BEISPIELE, "herdbuch.ads"),
                        os.path.join(BEISPIELE, "milchleistung.ads"), eigene]
        self.optionen = {"roh": [], "aufbereitet": ["--aufbereitet", "--lexikon", self.lexikon],
                         "unterstrich": ["--underscore"]}

    def tearDown(self):
        self.tmp.cleanup()

    def pruefe_zeilennummern(self, datei, nummern, gespeichert):
        """Each file line named holds the stored value line."""
        zeilen = datei_zeilen(datei)
        self.assertEqual(len(nummern), len(gespeichert))
        for nummer, text in zip(nummern, gespeichert):
            self.assertTrue(zeilen[nummer - 1].decode("cp1252").startswith(text), (nummer, text))

    def test_json_lines_ordner_gleicht_json(self):
        for name, optionen in self.optionen.items():
            with self.subTest(name):
                ziel = os.path.join(self.ordner, "jsonl-" + name)
                starte("--format", "jsonl", "--ziel", ziel, *optionen, *self.dateien)
                gesehen = 0
                for datei in self.dateien:
                    for nummer, (items, zeilen, gespeichert) in als_json(datei, optionen).items():
                        pfad = os.path.join(ziel, f"entity={nummer}", ausgabe(datei) + ".jsonl")
                        with open(pfad, encoding="utf-8") as f:
                            objekte = [json.loads(z) for z in f]
                        self.assertEqual([[o["values"][i] for i in items] for o in objekte], zeilen)
                        self.assertTrue(all(len(o["values"]) == len(items) for o in objekte))
                        self.pruefe_zeilennummern(datei, [o["line"] for o in objekte], gespeichert)
                        self.assertEqual([o["status"] for o in objekte], [z[1] for z in gespeichert])
                        self.assertLessEqual({o["_quelle"] for o in objekte}, {os.path.realpath(datei)})
                        gesehen += len(objekte)
                self.assertGreater(gesehen, 10)
                with open(os.path.join(ziel, "_schema.json"), encoding="utf-8") as f:
                    schema = json.load(f)
                self.assertEqual(schema["format"], "jsonl")
                self.assertIn("000071", [e["entity"] for e in schema["entities"]])

    def test_csv_ordner_gleicht_json(self):
        for name, optionen in self.optionen.items():
            with self.subTest(name):
                ziel = os.path.join(self.ordner, "csv-" + name)
                starte("--format", "csv", "--ziel", ziel, *optionen, *self.dateien)
                for datei in self.dateien:
                    for nummer, (items, zeilen, gespeichert) in als_json(datei, optionen).items():
                        pfad = os.path.join(ziel, f"entity={nummer}", ausgabe(datei) + ".csv")
                        with open(pfad, encoding="utf-8", newline="") as f:
                            kopf, *reihen = list(csv.reader(f))
                        self.assertEqual(kopf, ["_quelle", "line", "status"] + items)
                        self.assertLessEqual({r[0] for r in reihen}, {os.path.realpath(datei)})
                        reihen = [r[1:] for r in reihen]
                        # CSV has text only: numbers as their JSON text, null as nothing.
                        erwartet = [["" if w is None else json.dumps(w) if not isinstance(w, str) else w
                                     for w in z] for z in zeilen]
                        self.assertEqual([r[2:] for r in reihen], erwartet)
                        self.pruefe_zeilennummern(datei, [int(r[0]) for r in reihen], gespeichert)

    def test_sqlite_gleicht_json_mit_affinitaeten(self):
        for name, optionen in self.optionen.items():
            with self.subTest(name):
                db = os.path.join(self.ordner, name + ".db")
                starte("--sqlite", db, *optionen, *self.dateien)
                con = sqlite3.connect(db)
                aufbereitet = name == "aufbereitet"
                for datei in self.dateien:
                    (quelle,) = con.execute("SELECT id FROM _quellen WHERE pfad = ?",
                                            (os.path.realpath(datei),)).fetchone()
                    for nummer, (items, zeilen, gespeichert) in als_json(datei, optionen).items():
                        spalten = "".join(f', "{i}"' for i in items)
                        reihen = con.execute(
                            f'SELECT _zeile, _status{spalten} FROM "{nummer}" WHERE _datei = ? '
                            "ORDER BY _zeile", (quelle,)).fetchall()
                        self.assertEqual([list(r[2:]) for r in reihen], zeilen)
                        self.pruefe_zeilennummern(datei, [r[0] for r in reihen], gespeichert)
                        # Each value of the kind JSON gives it, in a column of the
                        # type the dictionary or the decimals give.
                        arten = "".join(', typeof("%s")' % i for i in items)
                        arten = con.execute(f'SELECT 0{arten} FROM "{nummer}" WHERE _datei = ? '
                                            "ORDER BY _zeile", (quelle,)).fetchall()
                        arten = [a[1:] for a in arten]
                        for reihe, art in zip(zeilen, arten):
                            for wert, a in zip(reihe, art):
                                erwartet = ("null" if wert is None else "text" if isinstance(wert, str)
                                            else "integer" if isinstance(wert, int) else "real")
                                self.assertEqual(a, erwartet, (nummer, wert))
                typen = {r[1]: r[2] for r in con.execute('PRAGMA table_info("000031")')}
                if aufbereitet:
                    self.assertEqual(typen["900102"], "REAL")
                    self.assertEqual(typen["900101"], "TEXT")  # a date
                    self.assertEqual(con.execute('SELECT count(*) FROM "Probemelken"').fetchone()[0],
                                     con.execute('SELECT count(*) FROM "000031"').fetchone()[0])
                else:
                    self.assertEqual(set(typen.values()), {"INTEGER", "TEXT"})
                con.close()

    def test_fehlerhafte_datei_zwischen_guten(self):
        fehlt = os.path.join(self.ordner, "fehlt.ads")
        for art in (["--format", "jsonl", "--ziel", os.path.join(self.ordner, "d")],
                    ["--sqlite", os.path.join(self.ordner, "f.db")]):
            with self.subTest(art[-1]):
                lauf = starte(*art, self.dateien[0], fehlt, self.ordner, self.dateien[1], status=1)
                fehler = lauf.stderr.decode()
                self.assertIn(f"{fehlt}: Datei nicht gefunden", fehler)
                self.assertIn(f"{self.ordner}: Keine gewöhnliche Datei", fehler)
                self.assertNotIn("herdbuch", fehler)
                if art[0] == "--sqlite":
                    con = sqlite3.connect(art[1])
                    # Files run at once (-j): their order in _quellen is the order they ended.
                    pfade = sorted(r[0] for r in con.execute("SELECT pfad FROM _quellen"))
                    self.assertEqual(pfade, sorted(os.path.realpath(d) for d in self.dateien[:2]))
                    con.close()
                else:
                    alle = [os.path.join(w, d) for w, _, ds in os.walk(art[-1]) for d in ds]
                    self.assertTrue(all(not os.path.basename(d).startswith(".") for d in alle), alle)
                    self.assertTrue(os.path.exists(os.path.join(art[-1], "entity=000021",
                                                                ausgabe(self.dateien[0]) + ".jsonl")))

    def inhalt(self, ordner):
        alles = {}
        for w, _, ds in os.walk(ordner):
            for d in ds:
                with open(os.path.join(w, d), "rb") as f:
                    alles[os.path.relpath(os.path.join(w, d), ordner)] = f.read()
        return alles

    def test_zwei_laeufe(self):
        ziel = os.path.join(self.ordner, "zweimal")
        starte("--format", "jsonl", "--ziel", ziel, *self.dateien)
        erster = self.inhalt(ziel)
        starte("--format", "jsonl", "--ziel", ziel, "-j", "1", *self.dateien)
        self.assertEqual(self.inhalt(ziel), erster)

        db = os.path.join(self.ordner, "zweimal.db")
        eigene = self.dateien[2]
        starte("--sqlite", db, *self.dateien)
        con = sqlite3.connect(db)
        zahl = lambda: con.execute('SELECT count(*) FROM "000071"').fetchone()[0]
        quellen = lambda: con.execute("SELECT count(*) FROM _quellen").fetchone()[0]
        self.assertEqual(zahl(), 3)
        # Unchanged: skipped by default, its rows replaced on demand.
        con.execute('UPDATE "000071" SET _status = \'X\'')
        con.commit()
        starte("--sqlite", db, *self.dateien)
        self.assertEqual(con.execute('SELECT count(*) FROM "000071" WHERE _status = \'X\'').fetchone()[0], 3)
        starte("--sqlite", db, "--bekannte", "ersetzen", eigene)
        self.assertEqual(con.execute('SELECT _status FROM "000071" ORDER BY _zeile').fetchall(),
                         [("N",), ("N",), ("D",)])
        # Changed: its rows replaced, whatever the option.
        time.sleep(0.01)
        with open(eigene, "wb") as f:
            f.write(EIGENE.replace(b"ZN\r\n", b"VN00007100300030\r\nZN\r\n", 1))
        starte("--sqlite", db, *self.dateien)
        self.assertEqual(zahl(), 4)
        self.assertEqual(quellen(), 3)
        self.assertEqual(con.execute("SELECT groesse FROM _quellen WHERE pfad = ?",
                                     (os.path.realpath(eigene),)).fetchone()[0], os.path.getsize(eigene))
        con.close()

    def test_dateiname_nicht_utf8(self):
        name = os.path.join(os.fsencode(self.ordner), b"k\xfche.ads")
        with open(name, "wb") as f:
            f.write(EIGENE)
        ziel = os.path.join(self.ordner, "n")
        starte("--format", "jsonl", "--ziel", ziel, os.fsdecode(name))
        (geschrieben,) = os.listdir(os.path.join(os.fsencode(ziel), b"entity=000071"))
        self.assertTrue(geschrieben.startswith(b"k\xfche.ads.") and geschrieben.endswith(b".jsonl"),
                        geschrieben)
        db = os.path.join(self.ordner, "n.db")
        for _ in range(2):
            starte("--sqlite", db, os.fsdecode(name))
        con = sqlite3.connect(db)
        con.text_factory = bytes
        ((pfad, roh),) = con.execute("SELECT pfad, pfad_bytes FROM _quellen").fetchall()
        self.assertTrue(pfad.endswith("/kühe.ads".encode()), pfad)
        self.assertTrue(roh.endswith(b"/k\xfche.ads"), roh)
        self.assertEqual(con.execute('SELECT count(*) FROM "000071"').fetchone()[0], 3)
        con.close()


    def test_sqlite_sicht_deren_name_vergeben_ist(self):
        """A view whose name a table of the user's has (in any case) is left
        out and said; the rows, the source and the other views are written."""
        db = os.path.join(self.ordner, "v.db")
        con = sqlite3.connect(db)
        con.execute('CREATE TABLE "TIER" (x)')
        con.commit()
        lauf = starte("--sqlite", db, "--lexikon", self.lexikon, self.dateien[0])
        self.assertIn("Sicht \"Tier\"", lauf.stderr.decode())
        self.assertEqual(con.execute("SELECT count(*) FROM _quellen").fetchone()[0], 1)
        self.assertEqual(con.execute('SELECT count(*) FROM "000021"').fetchone()[0], 2)
        self.assertEqual(con.execute('SELECT count(*) FROM "TIER"').fetchone()[0], 0)
        self.assertEqual(con.execute("SELECT sicht FROM _entitaeten WHERE nummer = '000021'")
                         .fetchone()[0], None)
        con.close()

    def lexikon_mit(self, entitaeten, felder):
        """A dictionary naming entities (number, name) and items (number, name)."""
        def block(nummer, spalten, zeilen):
            text = b"DH" + nummer + b"".join(b"00%s%02d0" % (i, b) for i, b in spalten) + b"\r\n"
            for z in zeilen:
                text += b"VN" + nummer + b"".join(w.ljust(b) for w, (_, b) in zip(z, spalten)) + b"\r\n"
            return text + b"ZN\r\n"
        pfad = os.path.join(self.ordner, "namen.ads")
        with open(pfad, "wb") as f:
            f.write(block(b"190008", [(b"190056", 3), (b"190003", 8), (b"190004", 12)],
                          [[b"deu", n, name] for n, name in entitaeten]) +
                    block(b"190009", [(b"190004", 20), (b"190006", 8), (b"190056", 3)],
                          [[name, n, b"deu"] for n, name in felder]))
        return pfad

    def test_sqlite_namen_die_sqlite_nicht_nimmt(self):
        """Entities named like SQLite's or our tables, names of one spelling in
        other case, an item twice in a definition, NUL in a dictionary's name
        and in an item number: every file written, _felder once per item, rows
        replaced on a run again, and a table of the user's left alone."""
        lexikon = self.lexikon_mit([(b"000011", b"Kuh"), (b"000022", b"kuh")],
                                   [(b"00800105", b"Ohr\0marke")])
        datei = os.path.join(self.ordner, "n.ads")
        with open(datei, "wb") as f:
            f.write(b"DH00001100800105050008001050500\r\nVN0000111234567890\r\nZN\r\n"
                    b"DH00002200800105050\r\nVN00002212345\r\nZN\r\n"
                    b"DH_x000100800105050\r\nVN_x000112345\r\nZN\r\n"
                    b"DHsqlite00800105050\r\nVNsqlite12345\r\nZN\r\n"
                    b"DH000033008\x000105050\r\nVN000033abcde\r\nZN\r\n")
        db = os.path.join(self.ordner, "n.db")
        starte("--sqlite", db, "--lexikon", lexikon, datei)
        con = sqlite3.connect(db)
        con.execute('CREATE TABLE auswertung AS SELECT count(*) AS n FROM "000011"')
        con.commit()
        lauf = starte("--sqlite", db, "--bekannte", "ersetzen", "--lexikon", lexikon, datei)
        self.assertIn("Sicht \"kuh\"", lauf.stderr.decode())
        for tabelle in ("000011", "000022", "_x0001", "sqlite", "000033"):
            with self.subTest(tabelle):
                self.assertEqual(con.execute(f'SELECT count(*) FROM "{tabelle}"').fetchone()[0], 1)
        self.assertEqual(con.execute("SELECT * FROM auswertung").fetchall(), [(1,)])
        self.assertEqual(con.execute("SELECT count(*) FROM _felder WHERE entitaet = '000011'")
                         .fetchone()[0], 1)
        self.assertEqual(con.execute('SELECT count(*) FROM "Kuh"').fetchone()[0], 1)
        (spalte,) = [r[1] for r in con.execute('PRAGMA table_info("000033")') if "\u2400" in r[1]]
        self.assertEqual(con.execute(f'SELECT "{spalte}" FROM "000033"').fetchone()[0], "abcde")
        con.close()

    def test_sqlite_breite_entitaet(self):
        """An entity of more fields than SQLite has columns: the first in
        columns, the others in _weitere as a JSON object, the view too."""
        n = 2100
        datei = os.path.join(self.ordner, "breit.ads")
        with open(datei, "wb") as f:
            f.write(b"DH000011" + b"".join(b"%08d020" % (800000 + i) for i in range(n)) + b"\r\n"
                    + b"VN000011" + b"".join(b"%02d" % (i % 100) for i in range(n)) + b"\r\nZN\r\n")
        lexikon = self.lexikon_mit([(b"000011", b"Breit")], [])
        db = os.path.join(self.ordner, "breit.db")
        starte("--sqlite", db, "--lexikon", lexikon, datei)
        con = sqlite3.connect(db)
        spalten = [r[1] for r in con.execute('PRAGMA table_info("000011")')]
        self.assertIn("_weitere", spalten)
        (zeile,) = con.execute('SELECT * FROM "000011"').fetchall()
        werte = dict(zip(spalten, zeile))
        werte.update(json.loads(werte.pop("_weitere")))
        self.assertEqual({k: v for k, v in werte.items() if not k.startswith("_")},
                         {str(800000 + i): "%02d" % (i % 100) for i in range(n)})
        self.assertEqual(con.execute('SELECT count(*) FROM "Breit"').fetchone()[0], 1)
        con.close()

    def test_sqlite_leseoptionen_gehoeren_zur_quelle(self):
        """The same file read with other options is no known one: written again."""
        db = os.path.join(self.ordner, "o.db")
        eigene = self.dateien[2]
        starte("--sqlite", db, eigene)
        con = sqlite3.connect(db)
        roh = con.execute('SELECT "800109" FROM "000071" ORDER BY _zeile').fetchall()
        starte("--sqlite", db, "--underscore", eigene)
        self.assertNotEqual(con.execute('SELECT "800109" FROM "000071" ORDER BY _zeile').fetchall(),
                            roh)
        starte("--sqlite", db, "--zeichensatz", "utf-8", eigene)
        self.assertIn("zeichensatz=UTF-8",
                      con.execute("SELECT optionen FROM _quellen").fetchone()[0])
        con.close()

    def test_sqlite_aufbereitet(self):
        """Prepared values as a query asks for them: text without its padding,
        a numeric key as written, two fields of one shown number in two
        columns."""
        lexikon = os.path.join(self.ordner, "lexikon.ads")
        with open(self.lexikon, "rb") as f:
            text = f.read()
        # Ohrmarke numeric and the key of Probemelken; 900005 a whole number.
        text = text.replace(b"VN19000300900002N ", b"VN19000300900001N 150        N   \r\n"
                            b"VN19000300900005N 030        N   \r\nVN19000300900002N ", 1)
        text = text.replace(b"VN190004000031009000011 MAN", b"VN190004000031009000011 KEY")
        with open(lexikon, "wb") as f:
            f.write(text)
        datei = os.path.join(self.ordner, "k.ads")
        felder = [("00900001", 15), ("00900101", 8), ("00900005", 3), ("09900005", 3)]
        zeilen = [["000000912345678", "20240105", "007", "abc"],
                  ["DE0987654321", "20240105", " 42", "def"]]
        with open(datei, "wb") as f:
            f.write(b"DH000031" + b"".join(b"%s%02d0" % (n.encode(), l) for n, l in felder) + b"\r\n")
            for z in zeilen:
                f.write(b"VN000031" + b"".join(w.encode().ljust(l) for w, (_, l) in zip(z, felder))
                        + b"\r\n")
            f.write(b"ZN\r\n")
        db = os.path.join(self.ordner, "a.db")
        starte("--sqlite", db, "--aufbereitet", "--lexikon", lexikon, datei)
        con = sqlite3.connect(db)
        faelle = [
            ("\"900001\" = 'DE0987654321'", [("DE0987654321",)]),
            ("\"900001\" LIKE '0%'", [("000000912345678",)]),
            ("\"09900005\" = 'abc'", [("000000912345678",)]),
            ("\"900005\" = 42", [("DE0987654321",)]),
        ]
        for bedingung, erwartet in faelle:
            with self.subTest(bedingung):
                self.assertEqual(con.execute(f'SELECT "900001" FROM "000031" WHERE {bedingung}')
                                 .fetchall(), erwartet)
        typen = {r[1]: r[2] for r in con.execute('PRAGMA table_info("000031")')}
        self.assertEqual(typen["900001"], "TEXT")
        con.close()

if __name__ == "__main__":
    PROG, BEISPIELE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]], verbosity=2)
