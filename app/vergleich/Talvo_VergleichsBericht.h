// A comparison written out: text for people, JSON and CSV for programs, and
// an ADIS change delivery against the older file. One set of writers for
// talvo-vergleich and the viewer's comparison window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>

class TArbeit;
class TVergleich;

enum class TVergleichsFormat : std::uint8_t { Text, Json, Csv, Adis };

struct TVergleichsAusgabe {
    TVergleichsFormat Format = TVergleichsFormat::Text;
    // Changes listed at most (text, JSON, CSV), over all entities; the totals
    // stay true and say where the list is cut. The ADIS delivery is always whole.
    std::size_t Max = std::numeric_limits<std::size_t>::max();
    // The files as the output names them ("Standardeingabe" for "-").
    std::string NameAlt, NameNeu;
    // Progress in rows written of all changed, added and removed ones, and
    // the stop; without it the output is written whole.
    TArbeit* Arbeit = nullptr;
};

// Writes the result of vergleich, which has compared (Vergleiche), reading
// values back from both files. Text, JSON and CSV are UTF-8; the ADIS
// delivery is in the newer file's bytes.
//
// Text: per entity a line with its counts "+added −removed ~changed
// =unchanged", its definition changes and keys that stand twice, then each
// change: "Zeile 12 → Zeile 14: 800105 'alt' → 'neu'" (one line per field),
// "+ Zeile 15" for an added row, "− Zeile 9" for a removed one.
//
// JSON: {"alt": NAME, "neu": NAME, "gleich": BOOL, "summe": COUNTS,
// "entitaeten": [{"entitaet", "lage" ("beide"|"nur_alt"|"nur_neu"),
// "abgleich" ("lexikon"|"benutzer"|"inhalt"), "schluessel": [ITEM],
// COUNTS, "definition": [{"item", "art" ("hinzu"|"entfernt"|"geaendert"),
// "alt"/"neu": {"laenge", "nachkomma", "position"} or null}], "doppelt":
// [{"seite" ("alt"|"neu"), "schluessel", "zeilen": [N]}], "aenderungen":
// [{"art" ("hinzu"|"entfernt"|"geaendert"), "zeile_alt", "zeile_neu" (null
// where none), "felder": [{"item", "alt", "neu"}]}]}], "gekuerzt": BOOL}
// with COUNTS {"hinzu", "entfernt", "geaendert", "gleich"}. Added and
// removed rows list every field with a value (the other side null).
//
// CSV (";", a header line): entitaet;art;zeile_alt;zeile_neu;item;alt;neu,
// one line per changed field, per added or removed row's field.
//
// ADIS: the newer file's header (entity 990001) as it stands, then per
// entity that changed a block: its definition by the newer file ("DH"),
// added and changed rows with status N, removed rows with status D (by
// content, a changed row is a removed and an added one), "ZN"; at the end
// "EN". Applied to the older file, it gives the newer one's rows.
// False where the work's stop ended it early: what was written is incomplete.
bool SchreibeVergleich(std::ostream& out, TVergleich& vergleich, const TVergleichsAusgabe& ausgabe);
