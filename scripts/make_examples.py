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
print("written to", OUT)
