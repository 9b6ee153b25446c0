// The check of an ADIS file: one pass over its raw bytes, following the
// reader's rules to know what the viewer shows, handing every rule broken to
// a sink. Without widgets; the viewer, talvo-pruefen and the tests share it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TZeilenScanner.h"
#include "Talvo_Befund.h"
#include "Talvo_BlockStand.h"
#include "Talvo_Leser.h"
#include "Talvo_Zelle.h"
#include "Zeichensatz.h"

class TArbeit;
class TFileLayer;
class TFileSource;
struct TPruefZustand;

// A definition as the check hands it to an extension.
struct TPruefDefinition {
    std::string_view Zeile;   // the definition line, trimmed as the reader trims it
    std::string_view Nummer;  // entity number, characters 3 to 8
    const std::vector<TAnzeigeObj>& Felder;
    std::int64_t Index;      // the entity's index in the model, from 0
    std::uint64_t ZeilenNr;  // its line of the file
    std::uint64_t Offset;    // where that line starts
};

// One value of a shown value line. Befund(regel) makes a finding at its place
// (line, column and width of the field, entity, field, item): set its numbers
// and hand it on. Nothing of it is made for a value that breaks no rule.
struct TPruefWert {
    std::string_view Wert;  // the field's bytes; shorter where the line ends early
    const TAnzeigeObj& Feld;
    std::size_t FeldIndex;  // in the definition, from 0
    char Status;            // the value line's status character
    const TBefund& Zeile;   // the value line's place: line, offset, entity
    const TKurzText<6>& Item;
    TZeichensatz Zeichensatz;  // of the file as far as it is known
    // The value line's bytes, at least up to the field's end, and whether its
    // fields count characters.
    std::string_view ZeileBytes;
    bool InZeichen;

    [[nodiscard]] TBefund Befund(TRegel regel) const {
        TBefund b = Zeile;
        b.Regel = regel;
        b.Spalte = static_cast<std::uint64_t>(Feld.Position);
        b.Breite = static_cast<std::uint64_t>(Feld.Laenge > 1 ? Feld.Laenge : 1);
        b.Feld = static_cast<std::int64_t>(FeldIndex);
        b.Item = Item;
        SetzeZeichenSpalten(b, ZeileBytes, InZeichen);
        return b;
    }
};

// A shown value line, for an extension that walks its fields itself.
struct TPruefZeile {
    // Its bytes: all of them up to its definition's length where it has them.
    std::string_view Zeile;
    const std::vector<TAnzeigeObj>& Felder;
    const std::vector<TKurzText<6>>& Items;  // each field's item number, for findings
    char Status;
    const TBefund& Ort;  // the line's place: line, offset, entity
    TZeichensatz Zeichensatz;
    // How its fields are cut: by bytes, or by characters (see TWertzeile);
    // over Zeile.
    TWertzeile Schnitt;

    // Whether the line reaches field i at all. A line counted in characters
    // has all its definition's characters.
    [[nodiscard]] bool Hat(std::size_t i) const {
        return Schnitt.InZeichen() || Felder[i].Position <= static_cast<std::int64_t>(Zeile.size());
    }
    // Field i as a value; Hat(i) must hold.
    [[nodiscard]] TPruefWert WertVon(std::size_t i) const {
        const TAnzeigeObj& feld = Felder[i];
        std::string_view wert;
        if (feld.Position >= 1 && feld.Laenge > 0)
            wert = Schnitt.InZeichen() ? Schnitt.Teil(feld.Position, feld.Laenge)
                                       : Zeile.substr(static_cast<std::size_t>(feld.Position - 1),
                                                      static_cast<std::size_t>(feld.Laenge));
        return {wert, feld, i, Status, Ort, Items[i], Zeichensatz, Zeile, Schnitt.InZeichen()};
    }
};

// Rules that need more than the file, such as a data dictionary's: they see
// every definition and, where they ask for them, every shown value line, then
// the end of the file, and report through Melde(ziel, befund).
class TPruefErweiterung {
  public:
    virtual ~TPruefErweiterung() = default;
    virtual void Definition(const TPruefDefinition& /*definition*/, TBefundZiel& /*ziel*/) {}
    // Only then does the check hand over the value lines.
    [[nodiscard]] virtual bool BrauchtWerte() const { return false; }
    // A shown value line; unless overridden, each field it reaches goes to Wert.
    virtual void Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel);
    virtual void Wert(const TPruefWert& /*wert*/, TBefundZiel& /*ziel*/) {}
    // The file is done.
    virtual void Ende(TBefundZiel& /*ziel*/) {}
    // The check ended without Ende (stopped, or the file could not be read
    // on): what is held back goes to the sink now.
    virtual void Abgebrochen(TBefundZiel& /*ziel*/) {}
};

struct TPruefOptionen {
    bool lfEndetZeile = false;  // LF ends a line too, as with the reader's option
    bool ohneKopf = false;      // "DN" opens a block as "DH" does, as with the reader's option
    TArbeit* arbeit = nullptr;  // progress after every block, and the stop
    TPruefErweiterung* erweiterung = nullptr;
    // Findings of S23 wait until the character set is known (UTF-8 has those
    // bytes inside its characters); at most this many wait, the rest is counted.
    std::size_t maxWartend = 1000;
    // The file's set as chosen; none: UTF-8 or Windows-1252 as the bytes
    // decide. S23 then judges by the set chosen (UTF-8 has no such byte) and
    // waits for nothing.
    std::optional<TZeichensatz> zeichensatz;
};

struct TPruefErgebnis {
    bool abgebrochen = false;
    TZeichensatz zeichensatz = TZeichensatz::Cp1252;
    std::uint64_t zeilen = 0;      // lines as the reader counts them
    std::uint64_t entitaeten = 0;  // definitions, as the model has entities
    std::uint64_t bytes = 0;       // bytes looked at, up to a Ctrl-Z
};

// The check fed with the file's bytes in pieces of any size; the result does
// not depend on where the pieces are cut.
class TPruefung {
  public:
    TPruefung(TBefundZiel& ziel, const TPruefOptionen& optionen);
    ~TPruefung();
    TPruefung(const TPruefung&) = delete;
    TPruefung& operator=(const TPruefung&) = delete;

    // The next bytes of the file; false once a Ctrl-Z ended it (nothing after
    // it is needed but the file's size).
    bool Weiter(std::string_view bytes);
    // The file is done; groesse is its size in bytes, for what follows a Ctrl-Z.
    TPruefErgebnis Ende(std::uint64_t groesse);

  private:
    // What the check knows of the file so far; its lexer (Talvo_PruefLexer)
    // and rules (Talvo_PruefZeilen, Talvo_PruefDefinition, Talvo_PruefWerte,
    // Talvo_PruefZeichen) work on it.
    std::unique_ptr<TPruefZustand> zustand_;
};

// Reads the open file from its start in large blocks. Raises EInOutError
// where it cannot be read; what was found before stays with the sink.
TPruefErgebnis PruefeAdis(TFileSource& quelle, TBefundZiel& ziel,
                          const TPruefOptionen& optionen = {});
// Opens the file first; raises EInOutError where it cannot be opened.
TPruefErgebnis PruefeAdis(const std::string& pfad, TFileLayer& dateien, TBefundZiel& ziel,
                          const TPruefOptionen& optionen = {});
