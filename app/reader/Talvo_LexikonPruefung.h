// The check's rules that need a data dictionary (L01...): entities and items it
// knows, lengths, mandatory items, values by the viewer's own rule, the header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Pruefung.h"

class TLexikon;
struct TLexItem;
struct TLexZuordnung;

// An extension of the check over one dictionary, for one file at a time:
//
//     TLexikonPruefung lexikonRegeln(lexikon);
//     TPruefOptionen optionen;
//     optionen.erweiterung = &lexikonRegeln;
//     PruefeAdis(pfad, dateien, sammlung, optionen);
//
// or, on a second core, wrapped in a TPruefungNebenher (its header says how).
// Values are judged by Aufbereiten's verdict (TAufbereitungsZiel::Urteil), so
// that the check and "Werte aufbereiten" never disagree about one; a value
// allocates nothing. The dictionary must outlive the check.
class TLexikonPruefung final : public TPruefErweiterung {
  public:
    explicit TLexikonPruefung(const TLexikon& lexikon);
    TLexikonPruefung(const TLexikonPruefung&) = delete;
    TLexikonPruefung& operator=(const TLexikonPruefung&) = delete;

    void Definition(const TPruefDefinition& definition, TBefundZiel& ziel) override;
    [[nodiscard]] bool BrauchtWerte() const override { return true; }
    void Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) override;
    void Wert(const TPruefWert& wert, TBefundZiel& ziel) override;
    void Ende(TBefundZiel& ziel) override;
    void Abgebrochen(TBefundZiel& ziel) override { Zaehle(ziel); }

    // What the file's header said, once the check has seen it: whether it has
    // the entity 990001, and the dictionary version its first value line names
    // (item 900009, trimmed; empty where it names none).
    [[nodiscard]] bool HatKopf() const { return kopf_; }
    [[nodiscard]] const std::string& DateiVersion() const { return dateiVersion_; }

  private:
    // What the rules need of a field of the definition in force, found once
    // per definition so that a value costs no lookup.
    struct TFeld {
        const TLexItem* item = nullptr;
        const TLexZuordnung* zuordnung = nullptr;  // where the item must have a value
        bool werte = false;    // the item's type, format or code set can refuse a value
        bool version = false;  // item 900009 of the header
    };

    // Asks before a finding is made: past its cap a rule costs a count. A
    // sink that refused a rule is asked again at the next definition only;
    // until then its findings are counted here and handed over by Zaehle.
    [[nodiscard]] bool Will(TBefundZiel& ziel, TRegel regel);
    void Zaehle(TBefundZiel& ziel);
    template <class TWertVon>
    void Pruefe(std::string_view wert, const TAnzeigeObj& feld, std::size_t index,
                TZeichensatz zeichensatz, const TWertVon& wertVon, TBefundZiel& ziel);
    // The findings of a value, made only where one is wanted.
    void Version(const TPruefWert& w, TBefundZiel& ziel);
    [[gnu::noinline]] void OhneWert(const TPruefWert& w, const TFeld& f, TWertArt art,
                                    TBefundZiel& ziel);
    [[gnu::noinline]] void Abgelehnt(const TPruefWert& w, const TFeld& f, TRegel regel,
                                     const TAufbereitet& a, TBefundZiel& ziel);

    const TLexikon& lexikon_;
    std::array<bool, kRegelAnzahl> voll_{};
    std::array<std::uint64_t, kRegelAnzahl> gezaehlt_{};
    std::vector<TFeld> felder_;
    std::vector<std::size_t> pruefFelder_;  // the fields some rule looks at the values of
    std::vector<std::uint64_t> nummern_;    // the definition's item numbers, sorted
    std::string text_;                      // for Aufbereiten, which writes none for a verdict
    bool kopf_ = false;
    bool inKopf_ = false;          // the definition in force is the header's
    bool versionGelesen_ = false;  // its first value line was seen
    std::string dateiVersion_;
    TBefund kopfBefund_;  // the header's definition line, for a version it lacks
    std::unordered_set<std::uint64_t> erklaert_;  // entities whose memberships were looked at
};
