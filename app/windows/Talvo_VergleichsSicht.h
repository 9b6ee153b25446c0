// The rows of one entity in the comparison window, without widgets: the newer
// file's value lines in file order, then the removed ones of the older file;
// or, with "Nur Unterschiede", only the changed, added and removed rows in the
// order the comparison lists them. Neither file's values are kept: the newer
// file's lines are known by their offsets in the viewer's reader model, the
// differences by the comparison's pairs, and a row's values are read back by
// offset (TVergleich::Werte) when it is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Talvo_Modell.h"
#include "Talvo_Vergleich.h"
#include "Talvo_Werte.h"

class TArbeit;
class TFileLayer;

// The newer file as the window knows it: the viewer's reader model of it
// (entities, line numbers counted on demand) and every value line's offset
// beside it, 4 bytes a line, gathered in the same pass.
class TNeueDatei {
  public:
    TNeueDatei();
    ~TNeueDatei();
    TNeueDatei(const TNeueDatei&) = delete;
    TNeueDatei& operator=(const TNeueDatei&) = delete;
    // Reads the file with the comparison's reading rules, with progress and
    // stop; raises EInOutError.
    TLeseErgebnis Lies(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile,
                       bool ohneKopf, TArbeit* arbeit);
    [[nodiscard]] TAdisModell& Modell() { return modell_; }
    [[nodiscard]] std::uint64_t Offset(const TEntitaet& e, std::size_t i) const {
        return offsets_.Offset(e.ErsteZeile + i);
    }

  private:
    class TZiel;
    TAdisModell modell_;
    TWerteListe offsets_;
    std::unique_ptr<TZiel> ziel_;
};

class TVergleichsSicht {
  public:
    // What a row shows.
    struct TZeile {
        TSeite Seite = TSeite::Neu;
        std::uint64_t Offset = 0;
        const TZeilenPaar* Paar = nullptr;  // none for an unchanged row
        std::size_t Entitaet = 0;           // the newer model's entity (Seite Neu, no pair)
        std::size_t Index = 0;              // its value line there
    };

    // Shows entity e (its index in vergleich's result) of the compared files;
    // neu is the newer file read into the viewer's model, or null, and then
    // only the differences show. vergleich and neu must outlive the view or
    // be taken away first (Leere).
    void Zeige(TVergleich& vergleich, TNeueDatei* neu, std::size_t e, bool nurUnterschiede);
    void Leere();
    [[nodiscard]] bool HatEntitaet() const { return ent_ != nullptr; }
    [[nodiscard]] const TEntitaetsVergleich& Entitaet() const { return *ent_; }
    [[nodiscard]] bool NurUnterschiede() const { return nurUnterschiede_; }
    [[nodiscard]] const TVergleichsErgebnis& Ergebnis() const { return vergleich_->Ergebnis(); }

    // Columns: the newer definition's fields, then those only the older has.
    [[nodiscard]] const std::vector<TAnzeigeObj>& Spalten() const { return spalten_; }
    [[nodiscard]] std::size_t Zeilen() const;
    [[nodiscard]] TZeile Zeile(std::size_t r) const;
    // The row's line number in its file (from 1); 0 where it cannot be told.
    [[nodiscard]] std::uint64_t DateiZeile(std::size_t r) const;
    // The row's values by column, as compared (raw or prepared, without
    // padding blanks), in its own file's bytes; empty where its side lacks
    // the field. Read back once and kept for the rows in view.
    [[nodiscard]] const std::vector<std::string>& Werte(std::size_t r);
    // The field's difference in a changed row, or none.
    [[nodiscard]] const TFeldUnterschied* Unterschied(std::size_t r, std::size_t spalte) const;

    // The row of the next difference after row r (vorwaerts), or before it;
    // SIZE_MAX where there is none. r SIZE_MAX: from the start or the end.
    [[nodiscard]] std::size_t NaechsterUnterschied(std::size_t r, bool vorwaerts) const;
    // The first column that differs in row r, or 0.
    [[nodiscard]] std::size_t ErsteGeaenderteSpalte(std::size_t r) const;

  private:
    TVergleich* vergleich_ = nullptr;
    TNeueDatei* neu_ = nullptr;
    const TEntitaetsVergleich* ent_ = nullptr;
    bool nurUnterschiede_ = true;
    std::vector<TAnzeigeObj> spalten_;
    std::unordered_map<std::string, std::size_t> spalteVon_;  // FeldKennung to column
    // The newer model's entities of this number, and the rows before each.
    std::vector<std::pair<std::size_t, std::size_t>> teile_;
    std::size_t neuZeilen_ = 0;
    std::vector<const TZeilenPaar*> entfernt_;
    std::unordered_map<std::uint64_t, const TZeilenPaar*> nachOffset_;  // Neu's pairs
    std::vector<std::size_t> unterschiede_;                             // rows, ascending
    std::unordered_map<std::size_t, std::vector<std::string>> werte_;
};
