// The comparison of two deliveries, per entity: which rows were added, which
// removed, whose values changed, how a definition changed, which keys stand
// twice. For talvo-vergleich and the viewer's comparison window.
//
// Rows are matched by key fields: the items the caller names for the entity
// (where the definition has them all); else the items the side's data
// dictionary marks as key members (KEY/K); else by content (also where both
// sides name different keys): a row with an equal value in every field is
// unchanged, and the rest pair up in file order, as a line diff would. Fields
// are matched by item number, not position, so a definition that gained, lost
// or widened a field still compares. Values compare as the grid shows them, raw or prepared
// (TVergleichsOptionen::aufbereitet), without the blanks that pad them; a
// field that one side lacks counts as empty.
//
// Both files are read at once, each on a thread of its own; per row only a
// hash of its key, a hash of its values and its place are kept while its
// partner is still to come, never its values. The values of changed, added
// and removed rows are read back from the files by place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Talvo_Leser.h"
#include "Zeichensatz.h"

class TArbeit;
class TFileLayer;
class TFileSource;
class TLexikon;

// The side of a comparison a row or a value comes from.
enum class TSeite : std::uint8_t { Alt, Neu };

// Key items the caller names for an entity ("--schluessel ENTITAET:ITEM+ITEM").
struct TSchluesselWahl {
    std::string Entitaet;            // as written; compared as a number (LexNummer)
    std::vector<std::string> Items;  // in the order given
};

// "ENTITAET:ITEM[+ITEM...]" taken apart; nothing where it is not of that
// form (numbers of digits only, at least one item).
[[nodiscard]] std::optional<TSchluesselWahl> LiesSchluesselWahl(std::string_view text);

struct TVergleichsOptionen {
    // Values as meant ("Werte aufbereiten"): "0487" with two decimals equals
    // "00487" with two decimals; needs no dictionary for decimals, uses the
    // side's dictionary for dates, codes and numbers where given.
    bool aufbereitet = false;
    // Key items per entity; they take the place of the dictionary's.
    std::vector<TSchluesselWahl> schluessel;
    // The dictionaries each file is read with; null where none.
    std::shared_ptr<const TLexikon> lexikonAlt, lexikonNeu;
    bool lfEndetZeile = false;                // LF ends a line too (--lf)
    bool ohneKopf = false;                    // "DN" opens a block as "DH" (--ohne-kopf)
    std::optional<TZeichensatz> zeichensatz;  // chosen for both files; none: the bytes decide
    // Progress in bytes of both files together, and the stop: a stopped
    // comparison ends with TVergleichsErgebnis::Abgebrochen and what it had.
    TArbeit* arbeit = nullptr;
    // Reads nothing of a file whose lines end in LF alone without lfEndetZeile
    // (TLeseOptionen::stoppBeiLfOhneCr): the tools refuse such a file.
    bool stoppBeiLfOhneCr = false;
};

// How an entity's rows were matched.
enum class TAbgleich : std::uint8_t {
    Lexikon,   // by the key members of the data dictionary
    Benutzer,  // by the key items the caller named
    Inhalt,    // by content
};

// Where an entity occurs.
enum class TEntitaetsLage : std::uint8_t { Beide, NurAlt, NurNeu };

// A field of the definition that differs: gained (only Neu), lost (only
// Alt), or of another length, decimals or place (both).
struct TDefinitionsAenderung {
    enum class TArt : std::uint8_t { Hinzu, Entfernt, Geaendert };
    TArt Art = TArt::Geaendert;
    std::string Item;  // FeldKennung of the field
    std::optional<TAnzeigeObj> Alt, Neu;
};

// A key that stands on more than one row of one side: its rows are not
// matched (nor counted as added, removed, changed or unchanged), only listed.
struct TDoppelterSchluessel {
    TSeite Seite = TSeite::Alt;
    // The key's values as compared, joined by "+", in the side's bytes.
    std::string Schluessel;
    std::vector<std::uint64_t> Zeilen;  // line numbers of the file, from 1, in order
};

// One field whose value differs: values as compared (raw or prepared,
// without padding blanks), each in the bytes of its own file's character set;
// empty where the side lacks the field or it is empty.
struct TFeldUnterschied {
    std::string Item;  // FeldKennung of the field
    std::string Alt, Neu;
};

// A row of one side that has no partner (added, removed), or two rows that
// match by key or place and differ in values (changed).
struct TZeilenPaar {
    enum class TArt : std::uint8_t { Hinzu, Entfernt, Geaendert };
    TArt Art = TArt::Geaendert;
    // Line numbers of the files (from 1) and offsets of the lines' starts;
    // 0 where the side has no row (Alt for Hinzu, Neu for Entfernt).
    std::uint64_t ZeileAlt = 0, ZeileNeu = 0;
    std::uint64_t OffsetAlt = 0, OffsetNeu = 0;
    // Geaendert: the fields that differ, in the order of Neu's definition,
    // then those only Alt has. Empty for Hinzu and Entfernt (TVergleich::Werte
    // reads their values).
    std::vector<TFeldUnterschied> Felder;
};

// One entity (by number) of either file.
struct TEntitaetsVergleich {
    std::string Nummer;  // as the first file that has it writes it
    TEntitaetsLage Lage = TEntitaetsLage::Beide;
    TAbgleich Abgleich = TAbgleich::Inhalt;
    std::vector<std::string> Schluessel;  // the key items (FeldKennung), empty by content
    // The definitions, as the last definition line of each side gives them;
    // empty where the side lacks the entity.
    std::vector<TAnzeigeObj> FelderAlt, FelderNeu;
    std::uint64_t Hinzu = 0, Entfernt = 0, Geaendert = 0, Gleich = 0;
    std::vector<TDefinitionsAenderung> Definition;  // in the order of Neu's fields, then lost ones
    std::vector<TDoppelterSchluessel> Doppelt;      // Alt's first, each by its first line
    // Every changed, added and removed row: changed and added ones in Neu's
    // line order, removed ones after them in Alt's line order.
    std::vector<TZeilenPaar> Paare;

    // Nothing differs: no row, no field of the definition, no key twice.
    [[nodiscard]] bool Unveraendert() const {
        return Hinzu == 0 && Entfernt == 0 && Geaendert == 0 && Definition.empty() &&
               Doppelt.empty();
    }
};

struct TVergleichsErgebnis {
    // Entities in the order Alt has them, then those only Neu has in its order.
    std::vector<TEntitaetsVergleich> Entitaeten;
    TZeichensatz ZeichensatzAlt = TZeichensatz::Cp1252, ZeichensatzNeu = TZeichensatz::Cp1252;
    std::uint64_t ZeilenAlt = 0, ZeilenNeu = 0;  // value lines read of each
    bool Abgebrochen = false;                    // stopped through the work's stop
    // What each reading found of the file's lines (LF without CR, no "DH").
    TLeseErgebnis LesenAlt, LesenNeu;

    // Totals over all entities.
    [[nodiscard]] std::uint64_t Hinzu() const;
    [[nodiscard]] std::uint64_t Entfernt() const;
    [[nodiscard]] std::uint64_t Geaendert() const;
    [[nodiscard]] std::uint64_t Gleich() const;
    // Both files hold the same: every entity Unveraendert.
    [[nodiscard]] bool Gleichwertig() const;
};

// A comparison of two files: opened at once, compared by Vergleiche (on any
// one thread), read back afterwards for output. Once compared, it may be
// read back on two threads at once (a window shows rows while an export
// writes them); Vergleiche itself not while anything else runs.
class TVergleich {
  public:
    // Opens both files; raises EInOutError where one cannot be opened.
    TVergleich(const std::string& alt, const std::string& neu, TFileLayer& dateien,
               TVergleichsOptionen optionen = {});
    ~TVergleich();
    TVergleich(const TVergleich&) = delete;
    TVergleich& operator=(const TVergleich&) = delete;

    // Reads both files and compares them; the result stays in Ergebnis().
    // Raises EInOutError where a file cannot be read.
    const TVergleichsErgebnis& Vergleiche();
    [[nodiscard]] const TVergleichsErgebnis& Ergebnis() const;
    [[nodiscard]] const TVergleichsOptionen& Optionen() const;

    // Reading back, after Vergleiche. The value line at offset of the side,
    // as it stands in the file, without its line end.
    [[nodiscard]] std::string Zeile(TSeite seite, std::uint64_t offset);
    // Each field's value of that line by the side's definition of the
    // entity, as compared (raw or prepared, without padding blanks): one
    // TFeldUnterschied per field with the value in Alt or Neu by the side.
    [[nodiscard]] std::vector<TFeldUnterschied> Werte(TSeite seite, const TEntitaetsVergleich& e,
                                                      std::uint64_t offset);
    [[nodiscard]] const TFileSource& Datei(TSeite seite) const;

  private:
    struct TDaten;
    std::unique_ptr<TDaten> d_;
};
