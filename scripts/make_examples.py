#!/usr/bin/env python3
"""Writes the sample ADIS files in examples/ (CR LF, Windows-1252)."""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "examples"


def definition(kind, entity, fields):
    return kind + entity + "".join(f"{item:0>8}{length:02d}{dec}" for item, length, dec in fields)


def value(entity, fields, values):
    return "VN" + entity + "".join(f"{v:<{length}}"[:length] for (_, length, _), v in zip(fields, values))


def block(entity, fields, rows):
    lines = [definition("DH", entity, fields)]
    lines += [value(entity, fields, r) for r in rows]
    lines.append("ZN")
    return lines


def write(name, lines):
    data = "\r\n".join(lines + ["EN"]) + "\r\n"
    (OUT / name).write_bytes(data.encode("cp1252"))


betrieb = [("800010", 15, 0), ("800011", 30, 0), ("800012", 5, 0), ("800013", 24, 0)]
tiere = [("900001", 15, 0), ("900002", 8, 0), ("900003", 12, 0), ("900004", 1, 0)]
pruefung = [("900001", 15, 0), ("900101", 8, 0), ("900102", 5, 1), ("900103", 4, 2), ("900104", 4, 2)]

write("milchleistung.ads",
      block("000011", betrieb, [
          ("276091234567890", "Milchhof Größle GbR", "88400", "Biberach an der Riß"),
          ("276095550001234", "Jürgen Häußler", "87700", "Memmingen"),
      ])
      + block("000021", tiere, [
          ("DE0123456789", "20190312", "Lotte", "2"),
          ("DE0123456790", "20200101", "Bärbel", "2"),
          ("DE0123456791", "20210615", "Möhre", "2"),
          ("DE0123456792", "20220203", "Fräulein Süß", "2"),
      ])
      + block("000031", pruefung, [
          ("DE0123456789", "20240105", "3120", "412", "356"),
          ("DE0123456790", "20240105", "2875", "398", "341"),
          ("DE0123456791", "20240105", "", "", ""),
          ("DE0123456792", "20240105", "3340", "445", "372"),
      ]))

besamung = [("900001", 15, 0), ("900201", 8, 0), ("900202", 12, 0), ("900203", 20, 0)]
write("herdbuch.ads",
      block("000021", tiere, [
          ("DE0987654321", "20180830", "Äffchen", "2"),
          ("DE0987654322", "20190921", "Schöne Ölga", "2"),
      ])
      + ["DN000099008000100150", "VN000099 kein Teil eines Blocks"]
      + block("000041", besamung, [
          ("DE0987654321", "20231118", "DE0555666777", "Stier Ötzi"),
          ("DE0987654322", "20231202", "DE0555666778", "Stier Glücksklee"),
          ("DE0987654321", "20240110", "DE0555666777", "Nachbesamung"),
      ])
      + block("000051", [], []))

# A small data dictionary for the samples: names of their entities and items,
# definitions (numbers, a date, decimals) and one code set.
def rows(entity, columns, data):
    return block(entity, [(item, width, 0) for item, width in columns], data)


write("datenlexikon.ads",
      rows("190008", [("190003", 6), ("190004", 24), ("190005", 40), ("190056", 3)], [
          ("000011", "Betrieb", "Anschrift des Milcherzeugers", "deu"),
          ("000021", "Tier", "Stammdaten einer Kuh", "deu"),
          ("000031", "Probemelken", "Ergebnis einer Milchleistungsprüfung", "deu"),
          ("000041", "Besamung", "Besamung einer Kuh", "deu"),
      ])
      + rows("190009", [("190006", 8), ("190004", 28), ("190005", 40), ("190056", 3)], [
          ("00800010", "Betriebsnummer", "Registriernummer des Betriebs", "deu"),
          ("00800011", "Name", "", "deu"),
          ("00800012", "Postleitzahl", "", "deu"),
          ("00800013", "Ort", "", "deu"),
          ("00900001", "Ohrmarke", "Lebensnummer des Tieres", "deu"),
          ("00900002", "Geburtsdatum", "", "deu"),
          ("00900003", "Name des Tieres", "", "deu"),
          ("00900004", "Geschlecht", "", "deu"),
          ("00900101", "Prüfdatum", "", "deu"),
          ("00900102", "Milchmenge", "Gemelk des Prüftages in kg", "deu"),
          ("00900103", "Fett", "Fettgehalt in Prozent", "deu"),
          ("00900104", "Eiweiß", "Eiweißgehalt in Prozent", "deu"),
          ("00900201", "Besamungsdatum", "", "deu"),
          ("00900202", "Besamungsbulle", "", "deu"),
          ("00900203", "Bemerkung", "", "deu"),
      ])
      + rows("190003", [("190006", 8), ("190010", 2), ("190011", 2), ("190012", 1), ("190013", 8),
                        ("190017", 1), ("190018", 3)], [
          ("00900002", "N", "08", "0", "CCYYMMDD", "N", ""),
          ("00900004", "AN", "01", "0", "", "J", "001"),
          ("00900101", "N", "08", "0", "CCYYMMDD", "N", ""),
          ("00900102", "N", "05", "1", "kg", "N", ""),
          ("00900103", "N", "04", "2", "%", "N", ""),
          ("00900104", "N", "04", "2", "%", "N", ""),
          ("00900201", "N", "08", "0", "CCYYMMDD", "N", ""),
      ])
      # Every item of the samples' entities, so that a check of them finds no
      # item out of place.
      + rows("190004", [("190003", 6), ("190006", 8), ("190019", 2), ("190020", 3)], [
          (entity, f"{item:0>8}", str(n), "MAN" if n == 1 or item == "900101" else "OPT")
          for entity, items in [("000011", betrieb), ("000021", tiere), ("000031", pruefung),
                                ("000041", besamung)]
          for n, (item, _, _) in enumerate(items, 1)
      ])
      + rows("190011", [("190018", 3), ("190021", 2), ("190056", 3), ("190057", 20)], [
          ("001", "1", "deu", "männlich"),
          ("001", "2", "deu", "weiblich"),
      ]))
print("written to", OUT)
