// What the check knows while it reads a file: the line being read, the block
// and definition in force, the counts for the findings said at the end. The
// lexer (Talvo_PruefLexer) fills it; the rules (Talvo_PruefZeilen,
// Talvo_PruefDefinition, Talvo_PruefWerte, Talvo_PruefZeichen) judge by it;
// TPruefung owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TZeilenScanner.h"
#include "Talvo_BlockStand.h"
#include "Talvo_Pruefung.h"

// Bytes of a line's kinds and status characters as the reader knows them.
inline bool PruefZiffern(std::string_view text, std::size_t n) {
    if (text.size() != n) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

inline bool IstPruefStatus(char c) {
    return c == 'H' || c == 'N' || c == 'S' || c == 'F' || c == 'D';
}

inline bool IstPruefZeilenart(char c) {
    switch (c) {
        case 'D':
        case 'V':
        case 'Z':
        case 'C':
        case 'E':
        case 'S':
        case 'R':
        case 'F':
        case 'I':
        case 'O':
        case 'T':
            return true;
        default:
            return false;
    }
}

// Bytes up to 0x20 only, as TrimText drops them from a line's end.
inline bool NurLeer(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x20) return false;
    return true;
}

// Hands findings on, with the columns of the line being read counted in
// characters too (where a finding has none yet and the file may be UTF-8).
class TSpaltenZiel final : public TBefundZiel {
  public:
    explicit TSpaltenZiel(TBefundZiel& ziel) : ziel_(ziel) {}
    [[nodiscard]] bool Nimmt(TRegel regel) const override { return ziel_.Nimmt(regel); }
    void Befund(const TBefund& befund) override;
    void Zaehle(TRegel regel, std::uint64_t anzahl) override { ziel_.Zaehle(regel, anzahl); }
    void FehlerBei(std::int64_t e, std::uint64_t anzahl) override { ziel_.FehlerBei(e, anzahl); }

    std::string_view zeile;     // the line being read, its bytes as far as kept
    std::uint64_t zeileNr = 0;  // its number; 0 while none is read
    bool utf8 = true;           // the file may still be UTF-8

  private:
    TBefundZiel& ziel_;
};

struct TPruefZustand {
    enum class TDraussen : std::uint8_t { VorDefinition, NachZ, NachDn };

    TPruefZustand(TBefundZiel& ziel, const TPruefOptionen& optionen);
    TPruefZustand(const TPruefZustand&) = delete;
    TPruefZustand& operator=(const TPruefZustand&) = delete;

    [[nodiscard]] TBefund Neu(TRegel regel, std::uint64_t spalte = 0) const;
    // A finding of the definition in force, naming its entity.
    [[nodiscard]] TBefund NeuInEntitaet(TRegel regel, std::uint64_t spalte) const;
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
    // Where lengths step back, per field the furthest end (Position + Laenge)
    // and start of it and those before, so that FeldBei and the "|" rule
    // halve too; for columns before 9 the first field holding each.
    std::vector<std::int64_t> endeBis_, anfangBis_;
    std::int64_t frueh_[9] = {};
    // The fields of the "|" rule: those of equal columns (from 1, as a field's
    // bytes are cut) as one group, by start and the longest first; their
    // fields' indices in strichFelder_ from von to bis, rising.
    struct TStrichGruppe {
        std::int64_t anfang;
        std::int64_t laenge;
        std::size_t von, bis;
        std::size_t naechsteSpalte;  // the first group of a later start
    };
    std::vector<TStrichGruppe> strichGruppen_;
    std::vector<std::size_t> strichFelder_;
    // Called once the definition's fields are read.
    void FelderGelesen();
    // What the "|" rule keeps per line, its storage reused: the columns of
    // the line's "|", where its characters start, the groups holding one,
    // and their fields in order.
    struct TStrichTreffer {
        TRegel regel;
        std::string_view wert;
        std::size_t von, bis;  // in strichFelder_, those not yet handed over
    };
    std::vector<std::int64_t> striche_;
    std::vector<std::size_t> zeichenAnfang_;
    std::vector<TStrichTreffer> strichTreffer_;
    std::vector<std::pair<std::size_t, std::size_t>> strichFolge_;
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
