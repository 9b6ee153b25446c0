// The check's rules that need a data dictionary (L01...): entities and items it
// knows, lengths, mandatory items, values by the viewer's own rule, the header.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Pruefung.h"

class TLexikon;
struct TLexItem;
struct TLexZuordnung;

// Asks a sink before a finding is made, so that a rule past its cap costs a
// count: a sink that refused a rule is asked again only after Zaehle, which
// hands the counts over.
class TRegelZaehler {
  public:
    // e: the entity the finding would name, for the marks of Fehler.
    [[nodiscard]] bool Will(TBefundZiel& ziel, TRegel regel, std::int64_t e) {
        const std::size_t r = RegelIndex(regel);
        if (!voll_[r]) {
            if (ziel.Nimmt(regel)) return true;
            voll_[r] = true;
        }
        ++gezaehlt_[r];
        if (e >= 0 && RegelInfo(regel).Stufe == TStufe::Fehler) {
            if (e != fehlerEntitaet_) ZaehleFehler(ziel, e);
            ++fehler_;
        }
        return false;
    }
    void Zaehle(TBefundZiel& ziel);

  private:
    // Hands the Fehler counted of the entity so far over; e is the next.
    void ZaehleFehler(TBefundZiel& ziel, std::int64_t e);

    std::array<bool, kRegelAnzahl> voll_{};
    std::array<std::uint64_t, kRegelAnzahl> gezaehlt_{};
    std::int64_t fehlerEntitaet_ = -1;
    std::uint64_t fehler_ = 0;
};

// The dictionary's rules for the values of one definition's lines (L07 to
// L11): made once per definition and never changed after, so that any thread
// may judge lines with it, each with a sink and a TRegelZaehler of its own.
// It keeps what a line needs beside its bytes, for whoever hands lines over.
class TLexZeilenRegeln {
  public:
    std::vector<TAnzeigeObj> Felder;
    std::vector<TKurzText<6>> Items;  // each field's item number
    TBefund Ort;                      // of the lines: the entity; line and offset per line
    std::size_t Bedarf = 0;           // bytes of a line the fields to judge take

    // No rule looks at a value.
    [[nodiscard]] bool Leer() const { return pruefFelder_.empty(); }
    // Values are judged by Aufbereiten's verdict (TWertRegel::Urteil), so that
    // the check and "Werte aufbereiten" never disagree about one; a value
    // allocates nothing.
    void Pruefe(const TPruefZeile& zeile, TRegelZaehler& zaehler, TBefundZiel& ziel) const;

  private:
    friend class TLexikonPruefung;
    // What the rules need of a field, found once so that a value costs no lookup.
    struct TFeld {
        const TLexItem* item = nullptr;
        const TLexZuordnung* zuordnung = nullptr;  // where the item must have a value
        TWertRegel regel;
        bool werte = false;  // the item's type, format or code set can refuse a value
    };

    // The findings of a value, made only where one is wanted.
    [[gnu::noinline]] static void OhneWert(const TPruefWert& w, const TFeld& f, TWertArt art,
                                           TBefundZiel& ziel);
    [[gnu::noinline]] static void Abgelehnt(const TPruefWert& w, const TFeld& f, TRegel regel,
                                            const TUrteil& a, TBefundZiel& ziel);

    // A field some rule looks at the values of: where its bytes are.
    struct TPruefFeld {
        std::size_t von = 0, laenge = 0;
        std::size_t index = 0;  // in the definition
    };

    std::vector<TFeld> felder_;
    std::vector<TPruefFeld> pruefFelder_;
};

// An extension of the check over one dictionary, for one file at a time:
//
//     TLexikonPruefung lexikonRegeln(lexikon);
//     TPruefOptionen optionen;
//     optionen.erweiterung = &lexikonRegeln;
//     PruefeAdis(pfad, dateien, sammlung, optionen);
//
// or with the values judged on other cores, wrapped in a TPruefungNebenher
// (its header says how). The dictionary must outlive the check.
class TLexikonPruefung final : public TPruefErweiterung {
  public:
    explicit TLexikonPruefung(const TLexikon& lexikon);
    TLexikonPruefung(const TLexikonPruefung&) = delete;
    TLexikonPruefung& operator=(const TLexikonPruefung&) = delete;

    void Definition(const TPruefDefinition& definition, TBefundZiel& ziel) override;
    [[nodiscard]] bool BrauchtWerte() const override { return true; }
    // Folge, then the values by Regeln().
    void Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) override;
    void Ende(TBefundZiel& ziel) override;
    void Abgebrochen(TBefundZiel& ziel) override { zaehler_.Zaehle(ziel); }

    // What a value line asks of the rules in the order of the file (the
    // header's version), for a check that judges its values elsewhere.
    void Folge(const TPruefZeile& zeile, TBefundZiel& ziel);
    // The rules for the values of the definition last seen.
    [[nodiscard]] const std::shared_ptr<const TLexZeilenRegeln>& Regeln() const { return regeln_; }

    // What the file's header said, once the check has seen it: whether it has
    // the entity 990001, and the dictionary version its first value line names
    // (item 900009, trimmed; empty where it names none).
    [[nodiscard]] bool HatKopf() const { return kopf_; }
    [[nodiscard]] const std::string& DateiVersion() const { return dateiVersion_; }

  private:
    void Version(const TPruefWert& w, TBefundZiel& ziel);

    const TLexikon& lexikon_;
    TRegelZaehler zaehler_;
    std::shared_ptr<const TLexZeilenRegeln> regeln_;
    std::vector<std::uint64_t> nummern_;  // the definition's item numbers, sorted
    bool kopf_ = false;
    bool inKopf_ = false;          // the definition in force is the header's
    bool versionGelesen_ = false;  // its first value line was seen
    std::size_t versionFeld_ = 0;  // the field of the version item in it
    std::string dateiVersion_;
    TBefund kopfBefund_;  // the header's definition line, for a version it lacks
    std::unordered_set<std::uint64_t> erklaert_;  // entities whose memberships were looked at
    std::set<std::pair<std::uint64_t, std::uint64_t>> unbeschrieben_;  // L15 said: entity, item
};
