// Finding, filtering and going to lines in an entity of millions of value
// lines, without widgets: each line is read once and all its cells checked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TAdisModell;
struct TEntitaet;

// The text looked for, as Windows-1252 bytes, against a cell's raw bytes.
class TSuchMuster {
  public:
    TSuchMuster() = default;
    // grossKlein: case matters; ganzeZelle: the cell, blanks around it aside,
    // is the text (blanks around it aside), else the cell contains the text.
    TSuchMuster(std::string_view text, bool grossKlein, bool ganzeZelle);

    [[nodiscard]] bool Passt(std::string_view zelle) const;
    // False when no cell within bereich can match: one scan of a whole line
    // spares looking at its cells one by one.
    [[nodiscard]] bool KannPassen(std::string_view bereich) const {
        return text_.empty() || Enthaelt(bereich);
    }
    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] bool GrossKlein() const { return grossKlein_; }
    [[nodiscard]] bool GanzeZelle() const { return ganzeZelle_; }

  private:
    [[nodiscard]] bool Enthaelt(std::string_view s) const;

    std::string text_;  // folded when case does not matter
    // How far the text may move on when the byte under its end does not end
    // a match (Horspool), by folded byte.
    std::array<std::uint32_t, 256> sprung_{};
    bool grossKlein_ = false;
    bool ganzeZelle_ = false;
};

// Lines looked at and lines in all; false stops. Called every few thousand lines.
using TSuchFortschritt = std::function<bool(std::size_t fertig, std::size_t gesamt)>;

// The lines of an entity a view shows: all of them, or those a filter kept
// (indices into the entity's value lines, ascending).
struct TZeilenSicht {
    const TEntitaet* entitaet = nullptr;
    const std::vector<std::uint32_t>* auswahl = nullptr;

    [[nodiscard]] std::size_t Anzahl() const;
    // The entity's value line shown as row zeile (from 0) of the view.
    [[nodiscard]] std::size_t Zeile(std::size_t zeile) const {
        return auswahl ? (*auswahl)[zeile] : zeile;
    }
};

struct TSuchErgebnis {
    bool gefunden = false;
    bool umgelaufen = false;   // the hit lies past the end (or, backwards, the start)
    bool abgebrochen = false;  // stopped by the progress callback
    bool lesefehler = false;   // a line could not be read back
    std::size_t zeile = 0;     // row of the view, from 0
    std::size_t feld = 0;      // field of the entity, from 0
};

// Looks for the pattern from the cell after (zeile, feld) on, forwards or
// backwards, in field nurFeld or (below 0) in all fields, through the whole
// view and around to the starting cell, which comes last.
[[nodiscard]] TSuchErgebnis Suche(TAdisModell& modell, const TZeilenSicht& sicht,
                                  const TSuchMuster& muster, int nurFeld, std::size_t zeile,
                                  std::size_t feld, bool vorwaerts,
                                  const TSuchFortschritt& weiter = {});

// One condition of a filter: the cell in this field matches.
struct TFilterBedingung {
    std::size_t feld = 0;
    TSuchMuster muster;
};

struct TFilterErgebnis {
    std::vector<std::uint32_t> zeilen;  // the entity's value lines that meet every condition
    bool abgebrochen = false;
    bool lesefehler = false;
};

// The lines of the view whose cells meet every condition. Needs 4 bytes per
// line kept; room for all lines is reserved but only touched as lines are kept.
[[nodiscard]] TFilterErgebnis Filtere(TAdisModell& modell, const TZeilenSicht& sicht,
                                      const std::vector<TFilterBedingung>& bedingungen,
                                      const TSuchFortschritt& weiter = {});

// Where file line nr (from 1) is among the entity's value lines.
struct TDateiZeilenOrt {
    enum class Art { Wertzeile, KeineWertzeile, Davor, Dahinter, Lesefehler };
    Art art = Art::Lesefehler;
    std::size_t zeile = 0;  // with Wertzeile: the value line, from 0
};
// A binary search over the value lines, whose file line numbers ascend.
[[nodiscard]] TDateiZeilenOrt FindeDateiZeile(TAdisModell& modell, const TEntitaet& e,
                                              std::uint64_t nr);
