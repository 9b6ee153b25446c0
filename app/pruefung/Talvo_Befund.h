// What the check of a file finds: its rules with their stable ids and levels,
// one finding, the German message it gives, and the sinks findings go to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Zeichensatz.h"

enum class TStufe : std::uint8_t { Fehler, Warnung, Hinweis };

// "Fehler", "Warnung", "Hinweis"; and "error", "warning", "note" for JSON and SARIF.
[[nodiscard]] const char* StufenName(TStufe stufe);
[[nodiscard]] const char* StufenNameEnglisch(TStufe stufe);

// Every rule of the check. S: the file's own structure; L: against a data
// dictionary (Talvo_LexikonPruefung). Ids are stable: new rules are appended.
enum class TRegel : std::uint8_t {
    S01,
    S02,
    S03,
    S04,
    S05,
    S06,
    S07,
    S08,
    S09,
    S10,
    S11,
    S12,
    S13,
    S14,
    S15,
    S16,
    S17,
    S18,
    S19,
    S20,
    S21,
    S22,
    S23,
    S24,
    S25,
    S26,
    S27,
    S28,
    S29,
    S30,
    S31,
    L01,
    L02,
    L03,
    L04,
    L05,
    L06,
    L07,
    L08,
    L09,
    L10,
    L11,
    L12,
    L13,
    L14,
    S32,
    S33,
    L15,
    S34,
    Anzahl  // not a rule: the number of them
};
inline constexpr std::size_t kRegelAnzahl = static_cast<std::size_t>(TRegel::Anzahl);

// S27 is one finding per file: it names the first few comment lines (at
// most this many, as many as fit), in Erwartet.
inline constexpr std::uint64_t kKommentarZeilen = 5;

// One row of the rule table.
struct TRegelInfo {
    const char* Id;  // "S14": stable, in every output
    TStufe Stufe;
    const char* Titel;  // what it finds, German, UTF-8
};

[[nodiscard]] const TRegelInfo& RegelInfo(TRegel regel);
[[nodiscard]] inline std::size_t RegelIndex(TRegel regel) {
    return static_cast<std::size_t>(regel);
}

// A few bytes kept inside a finding, so that making one never allocates.
template <std::size_t N>
struct TKurzText {
    char Daten[N] = {};
    std::uint8_t Laenge = 0;
    bool Gekuerzt = false;  // there was more than N bytes

    void Setze(std::string_view text) {
        Laenge = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
        Gekuerzt = text.size() > N;
        if (Laenge) std::memcpy(Daten, text.data(), Laenge);
    }
    [[nodiscard]] std::string_view Sicht() const { return {Daten, Laenge}; }
    [[nodiscard]] bool Leer() const { return Laenge == 0; }
};

// One finding: a rule broken at a place of the file. Plain data, no heap: the
// check makes millions of them where a file is bad throughout.
struct TBefund {
    TRegel Regel = TRegel::S01;
    std::uint64_t Zeile = 0;  // line of the file, from 1; 0: the file as a whole
    // Column in that line, from 1, as the line's fields count it: in bytes,
    // in characters where the line is counted in them (TWertzeile); 0: the
    // line as a whole. Breite: columns from Spalte on that it is about.
    std::uint64_t Spalte = 0;
    std::uint64_t Breite = 1;
    // The same counted in characters, for the reports of a UTF-8 file; 0
    // where the check did not have the line (then as Spalte and Breite).
    std::uint64_t ZeichenSpalte = 0, ZeichenBreite = 0;
    std::uint64_t Offset = 0;  // where the line starts in the file, to read it back
    // The entity the line belongs to in the model (its index among the
    // definitions, from 0) and the field in it (from 0); -1 for none.
    std::int64_t Entitaet = -1;
    std::int64_t Feld = -1;
    // Where the definition line of that entity starts; -1 for none. Of a value
    // line outside a block (S11, S12): the definition it was meant for, with
    // Entitaet -1, as the viewer shows it under none.
    std::int64_t DefinitionOffset = -1;
    TKurzText<6> Nummer;  // entity number: of the definition in force, else of the line
    TKurzText<6> Item;    // item number as shown (digits 3 to 8)
    TKurzText<40> Wert;   // the raw bytes concerned, in the file's character set
    // What the dictionary expects, as it writes it: a limit, a date format, a
    // code set's number, a membership, its version.
    TKurzText<24> Erwartet;
    // Numbers the message names (lengths, counts, other lines).
    std::uint64_t Ist = 0, Soll = 0;
    char Zeichen = 0;  // a line type or status character the message names
};

// The column and width a report names: in characters in a UTF-8 file.
[[nodiscard]] inline std::uint64_t BerichtSpalte(const TBefund& b, TZeichensatz zeichensatz) {
    return zeichensatz == TZeichensatz::Utf8 && b.ZeichenSpalte ? b.ZeichenSpalte : b.Spalte;
}
[[nodiscard]] inline std::uint64_t BerichtBreite(const TBefund& b, TZeichensatz zeichensatz) {
    return zeichensatz == TZeichensatz::Utf8 && b.ZeichenSpalte ? b.ZeichenBreite : b.Breite;
}
// Fills ZeichenSpalte and ZeichenBreite from the line's bytes (as far as
// they are there; past them a byte counts as a character). inZeichen: Spalte
// and Breite count characters already.
void SetzeZeichenSpalten(TBefund& b, std::string_view zeile, bool inZeichen);

// The German message of a finding, UTF-8; bytes of the file are read in its set.
[[nodiscard]] std::string Meldung(const TBefund& befund, TZeichensatz zeichensatz);

// Where findings go. The check asks first whether a finding is wanted, so that
// a file with a finding on every line costs a count, not a finding, per line.
class TBefundZiel {
  public:
    virtual ~TBefundZiel() = default;
    [[nodiscard]] virtual bool Nimmt(TRegel /*regel*/) const { return true; }
    virtual void Befund(const TBefund& befund) = 0;
    // Findings of a rule counted but not handed over (Nimmt said no).
    virtual void Zaehle(TRegel regel, std::uint64_t anzahl) = 0;
    // Of those counted, anzahl of level Fehler named entity e: the tree
    // marks every entity with a Fehler, not only those of findings kept.
    virtual void FehlerBei(std::int64_t /*e*/, std::uint64_t /*anzahl*/) {}
};

// Counts one finding not handed over, of entity e (-1: none named).
inline void ZaehleEinen(TBefundZiel& ziel, TRegel regel, std::int64_t e) {
    ziel.Zaehle(regel, 1);
    if (e >= 0 && RegelInfo(regel).Stufe == TStufe::Fehler) ziel.FehlerBei(e, 1);
}

// Hands a finding over, or only counts it where the sink keeps no more.
inline void Melde(TBefundZiel& ziel, const TBefund& befund) {
    if (ziel.Nimmt(befund.Regel)) {
        ziel.Befund(befund);
    } else {
        ZaehleEinen(ziel, befund.Regel, befund.Entitaet);
    }
}

// Keeps at most maxJeRegel findings of each rule and counts all of them, so
// that a report gives the true totals and says when it lists only part.
class TBefundSammlung final : public TBefundZiel {
  public:
    explicit TBefundSammlung(std::size_t maxJeRegel = 1000) : max_(maxJeRegel) {}

    [[nodiscard]] bool Nimmt(TRegel regel) const override {
        return behalten_[RegelIndex(regel)].size() < max_;
    }
    void Befund(const TBefund& befund) override;
    void Zaehle(TRegel regel, std::uint64_t anzahl) override {
        anzahl_[RegelIndex(regel)] += anzahl;
    }
    void FehlerBei(std::int64_t e, std::uint64_t anzahl) override;

    [[nodiscard]] std::uint64_t Anzahl(TRegel regel) const { return anzahl_[RegelIndex(regel)]; }
    [[nodiscard]] std::uint64_t Anzahl(TStufe stufe) const;
    [[nodiscard]] std::uint64_t Gesamt() const;
    // Every finding counted is also kept.
    [[nodiscard]] bool Vollstaendig() const;
    // The findings kept, in file order (line, column, rule).
    [[nodiscard]] std::vector<TBefund> Befunde() const;
    [[nodiscard]] const std::vector<TBefund>& Befunde(TRegel regel) const {
        return behalten_[RegelIndex(regel)];
    }
    [[nodiscard]] std::size_t MaxJeRegel() const { return max_; }
    // Findings of level Fehler of entity e counted but not kept (FehlerBei).
    [[nodiscard]] std::uint64_t GezaehlteFehler(std::int64_t e) const {
        return e >= 0 && static_cast<std::size_t>(e) < fehlerJe_.size()
                   ? fehlerJe_[static_cast<std::size_t>(e)]
                   : 0;
    }
    [[nodiscard]] const std::vector<std::uint64_t>& GezaehlteFehler() const { return fehlerJe_; }

  private:
    std::size_t max_;
    std::vector<std::uint64_t> fehlerJe_;  // by entity
    std::array<std::uint64_t, kRegelAnzahl> anzahl_{};
    std::array<std::vector<TBefund>, kRegelAnzahl> behalten_;
};
