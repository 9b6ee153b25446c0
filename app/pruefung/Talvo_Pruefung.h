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
    struct TDefinition;
    struct TLexer;
    enum class TDraussen : std::uint8_t { VorDefinition, NachZ, NachDn };

    void Bytes(const char* p, const char* ende);
    void Beginne(std::uint64_t offset);
    void Sammle(const char* p, std::size_t n);
    void Besonders(const char* p);
    void Beende();
    void Zeilenende(char art);
    void Zeile(std::string_view zeile);
    void Definition(std::string_view zeile);
    void Wertzeile(std::string_view zeile);
    void Felder(std::string_view zeile, std::uint64_t ab, std::uint64_t bis);
    [[nodiscard]] TBefund Neu(TRegel regel, std::uint64_t spalte = 0) const;
    void Melde(const TBefund& befund) { ::Melde(ziel_, befund); }
    [[nodiscard]] bool Will(TRegel regel);
    [[nodiscard]] std::int64_t FeldBei(std::uint64_t spalte) const;
    // The set chosen, else the one the bytes so far are in.
    [[nodiscard]] TZeichensatz Satz() const {
        return optionen_.zeichensatz.value_or(zeichensatz_.Ergebnis());
    }
    // The file may be UTF-8, as far as it is read: chosen so, or valid so far.
    [[nodiscard]] bool BisherUtf8() const {
        return optionen_.zeichensatz ? *optionen_.zeichensatz == TZeichensatz::Utf8
                                     : !zeichensatz_.KeinUtf8();
    }

    // Hands findings on, with the columns of the line being read counted in
    // characters too (where a finding has none yet and the file may be UTF-8).
    class TSpaltenZiel final : public TBefundZiel {
      public:
        explicit TSpaltenZiel(TBefundZiel& ziel) : ziel_(ziel) {}
        [[nodiscard]] bool Nimmt(TRegel regel) const override { return ziel_.Nimmt(regel); }
        void Befund(const TBefund& befund) override;
        void Zaehle(TRegel regel, std::uint64_t anzahl) override { ziel_.Zaehle(regel, anzahl); }
        void FehlerBei(std::int64_t e, std::uint64_t anzahl) override {
            ziel_.FehlerBei(e, anzahl);
        }

        std::string_view zeile;     // the line being read, its bytes as far as kept
        std::uint64_t zeileNr = 0;  // its number; 0 while none is read
        bool utf8 = true;           // the file may still be UTF-8

      private:
        TBefundZiel& ziel_;
    };

    TSpaltenZiel spalten_;
    TBefundZiel& ziel_;
    TPruefOptionen optionen_;
    TZeichensatzPruefung zeichensatz_;
    // Bytes S23 counts: those the set leaves undefined.
    bool undefiniert_[256] = {};

    std::uint64_t offset_ = 0;  // of the next byte to come
    bool anfang_ = true;        // a UTF-8 byte order mark may still come
    std::string bom_;           // its first bytes, while they are not decided
    bool ende_ = false;         // a Ctrl-Z was seen
    std::uint64_t strgZ_ = 0;   // its offset
    bool strgZInZeile_ = false;

    TZeilenScanner scanner_;
    char letzteArt_ = -1;        // how the last line ended, -1 for not yet
    bool lfNachCrLf_ = false;    // an empty line ended by LF after CR LF: no line end kind
                                 // of its own where the file ends there (Python's print)
    bool lfDatei_ = false;       // the file's first line holds the LFs that end its lines
    std::uint64_t lfZeile_ = 0;  // that line
    bool stumm_ = false;         // rules are not judged: Will says no and counts nothing
    std::uint64_t zeilen_ = 0, zeileOffset_ = 0, laenge_ = 0;
    const char* blockStart_ = nullptr;  // the line's start in the current piece, or null
    std::string kopie_;                 // the line's bytes where it spans pieces
    bool kopiert_ = false;
    std::uint64_t grenze_ = 0;  // bytes of a line kept where it spans pieces
    bool leer_ = true;          // blanks and control characters only so far
    std::uint64_t nul_ = 0, nulSpalte_ = 0, lf_ = 0, lfSpalte_ = 0, undef_ = 0, undefSpalte_ = 0;
    char undefByte_ = 0;
    std::uint64_t pipeSpalte_ = 0;
    bool rechtsVoll_ = false;  // past the bytes kept of the line, more than blanks
    bool wertzeile_ = false;   // the line was a shown value line
    // The entity the findings being judged name (-1: none), so that one only
    // counted still marks it.
    std::int64_t befundEntitaet_ = -1;

    // Line ends: counts of CR LF, CR, LF and CR CR LF; the kind of the first
    // and the line where another kind came first.
    std::uint64_t enden_[4] = {};
    char ersteArt_ = 0;
    std::uint64_t abweichendZeile_ = 0, abweichendOffset_ = 0;
    char abweichendArt_ = 0;
    std::uint64_t letzteZeile_ = 0, letzterOffset_ = 0, ersteZeileOffset_ = 0;

    // The reader's state and what the check knows of the definition in force.
    TBlockStand block_;
    TDraussen draussen_ = TDraussen::VorDefinition;
    std::uint64_t draussenZeile_ = 0;
    // The definition a value line outside a block was meant for: of the block
    // "Z" closed, or the "DN" that opened none; -1 before any.
    std::int64_t draussenDefinition_ = -1;
    std::int64_t entitaet_ = -1;
    std::int64_t next_ = 0;
    std::string nummer_;          // entity number of the definition in force, as in its line
    bool nummerZiffern_ = false;  // it is six digits
    std::uint64_t defZeile_ = 0, defOffset_ = 0;
    std::vector<TAnzeigeObj> felder_;
    bool felderSteigend_ = true;  // positions rise: a field is found by halving
    // The definition's findings named a cause (groups of another width, a digit
    // missing, a length in base 36): its lines say so briefly.
    bool ursache_ = false;
    std::vector<std::pair<std::uint64_t, std::size_t>> items_;
    std::vector<TKurzText<6>> itemTexte_;  // per field: its item number ready for a finding
    TBefund zeilenOrt_;                    // the place of a value line, for the extension
    bool beendet_ = false;                 // Ende was called
    // Entity number to the hash of its field groups and its first line.
    std::unordered_map<std::uint32_t, std::pair<std::uint64_t, std::uint64_t>> definiert_;

    // Comment lines: how many, the first's place and the first few numbers.
    std::uint64_t kommentare_ = 0, kommentarZeile_ = 0, kommentarOffset_ = 0;
    std::uint64_t kommentarGenannt_ = 0;
    std::string kommentarZeilen_;

    std::vector<TBefund> wartend_;  // S23 while the set is not known
    std::uint64_t wartendMehr_ = 0;
    // Value lines counted in characters (S32), and the first of them.
    std::uint64_t zeichenZeilen_ = 0, ersteZeichenZeile_ = 0;
};

// Reads the open file from its start in large blocks. Raises EInOutError
// where it cannot be read; what was found before stays with the sink.
TPruefErgebnis PruefeAdis(TFileSource& quelle, TBefundZiel& ziel,
                          const TPruefOptionen& optionen = {});
// Opens the file first; raises EInOutError where it cannot be opened.
TPruefErgebnis PruefeAdis(const std::string& pfad, TFileLayer& dateien, TBefundZiel& ziel,
                          const TPruefOptionen& optionen = {});
