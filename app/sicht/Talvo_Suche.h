// Finding, filtering and going to lines in an entity of millions of value
// lines, without widgets: each line is read once and all its cells checked,
// in the bytes of the file or, where the view prepares values, as it shows them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Zeichensatz.h"

class TAdisModell;
class TArbeit;
class TEntitaetsSicht;
class TZeilenLeser;
struct TEntitaet;

// The text looked for, as bytes of the file's character set, against a cell.
// Case is folded for the letters of a single-byte set (its umlauts and other
// accented letters among them), and in UTF-8 for ASCII and the letters of
// Latin-1. A pattern serves
// one thread at a time.
class TSuchMuster {
  public:
    TSuchMuster() = default;
    // grossKlein: case matters; ganzeZelle: the cell, blanks around it aside,
    // is the text (blanks around it aside), else the cell contains the text.
    TSuchMuster(std::string_view text, bool grossKlein, bool ganzeZelle,
                TZeichensatz zeichensatz = TZeichensatz::Cp1252);

    [[nodiscard]] bool Passt(std::string_view zelle) const;
    // The cell, blanks before it aside, starts with the text.
    [[nodiscard]] bool BeginntMit(std::string_view zelle) const;
    // False when no cell within bereich can match: one scan of a whole line
    // spares looking at its cells one by one.
    [[nodiscard]] bool KannPassen(std::string_view bereich) const;
    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] bool GrossKlein() const { return grossKlein_; }
    [[nodiscard]] bool GanzeZelle() const { return ganzeZelle_; }

  private:
    // text folded as the pattern is, where case does not matter.
    [[nodiscard]] std::string_view Gefaltet(std::string_view text) const;
    [[nodiscard]] bool Enthaelt(std::string_view s) const;

    std::string text_;  // folded when case does not matter
    // How far the text may move on when the byte under its end does not end
    // a match (Horspool), by folded byte.
    std::array<std::uint32_t, 256> sprung_{};
    bool grossKlein_ = false;
    bool ganzeZelle_ = false;
    TZeichensatz zeichensatz_ = TZeichensatz::Cp1252;
    mutable std::string gefaltet_;  // a UTF-8 text folded, reused
};

struct TSuchErgebnis {
    bool gefunden = false;
    bool umgelaufen = false;   // the hit lies past the end (or, backwards, the start)
    bool abgebrochen = false;  // stopped through the work's stop
    bool lesefehler = false;   // a line could not be read back
    std::size_t zeile = 0;     // row of the view, from 0
    std::size_t feld = 0;      // field of the entity, from 0
};

// Looks for the pattern from the cell after (zeile, feld) on, forwards or
// backwards, in field nurFeld or (below 0) in all fields, through the view's
// rows and around to the starting cell, which comes last. wieAngezeigt: where
// the view prepares values, compare the text it shows (blanks as blanks).
[[nodiscard]] TSuchErgebnis Suche(const TEntitaetsSicht& sicht, const TSuchMuster& muster,
                                  int nurFeld, std::size_t zeile, std::size_t feld, bool vorwaerts,
                                  TArbeit* arbeit = nullptr, bool wieAngezeigt = false);

// What a condition of a filter asks of a row.
enum class TFilterArt : std::uint8_t {
    Muster,      // the cell matches the pattern: contains it, or (GanzeZelle) is it
    Nicht,       // the cell does not match the pattern
    BeginntMit,  // the cell starts with the pattern's text
    Bereich,     // the value (TFeldwert::Zahl: a number, a date's day) lies in [von, bis]
    Leer,        // the cell holds no value: blanks, "?" or "|"
    NichtLeer,   // the cell holds a value
    Zeilen,      // the row's value line is one of zeilen (whatever the field)
};

// Where a search through the whole file found its text.
struct TDateiSuchErgebnis {
    TSuchErgebnis treffer;  // its row: of the view, or, in another entity, its value line
    std::size_t entitaet = 0;
};

// Suche through the whole file: from the cell after (zeile, feld) through the
// rest of the view's rows, then through every other entity in the file's
// order (all its value lines, in file order), then around to the starting
// cell. umgelaufen: the hit lies past the file's last entity (or, backwards,
// before its first) or before the starting cell in the view's entity.
[[nodiscard]] TDateiSuchErgebnis SucheInDatei(const TEntitaetsSicht& sicht,
                                              const TSuchMuster& muster, std::size_t zeile,
                                              std::size_t feld, bool vorwaerts,
                                              TArbeit* arbeit = nullptr, bool wieAngezeigt = false);

// One condition of a filter: the cell in this field matches.
struct TFilterBedingung {
    TFilterBedingung() = default;
    TFilterBedingung(std::size_t f, TSuchMuster m) : feld(f), muster(std::move(m)) {}

    std::size_t feld = 0;
    TSuchMuster muster;
    TFilterArt art = TFilterArt::Muster;
    double von = -std::numeric_limits<double>::infinity();
    double bis = std::numeric_limits<double>::infinity();
    // With Zeilen: the entity's value lines (from 0), ascending.
    std::shared_ptr<const std::vector<std::uint32_t>> zeilen;
};

// Conditions made by code rather than typed, for whoever picks rows another
// way (a chart's bar): values of field feld from von to bis (both in, as
// TFeldwert::Zahl: numbers with their decimals, dates as days since 1970-01-01),
// and the given value lines of the entity (any order).
[[nodiscard]] TFilterBedingung FilterBereich(std::size_t feld, double von, double bis);
[[nodiscard]] TFilterBedingung FilterZeilen(std::vector<std::uint32_t> zeilen);

struct TFilterErgebnis {
    std::vector<std::uint32_t> zeilen;  // the entity's value lines that meet every condition
    bool abgebrochen = false;
    bool lesefehler = false;
    bool zuGross = false;  // more value lines than a filter can number (4 bytes a line)
};

// The value lines among the view's rows (in the rows' order) whose cells meet
// every condition.
// Needs 4 bytes per line kept; room for all rows is reserved but only touched
// as lines are kept.
[[nodiscard]] TFilterErgebnis Filtere(const TEntitaetsSicht& sicht,
                                      const std::vector<TFilterBedingung>& bedingungen,
                                      TArbeit* arbeit = nullptr, bool wieAngezeigt = false);

// Where file line nr (from 1) is among the first zeilen value lines of e.
struct TDateiZeilenOrt {
    enum class Art { Wertzeile, KeineWertzeile, Davor, Dahinter, Lesefehler };
    Art art = Art::Lesefehler;
    std::size_t zeile = 0;  // with Wertzeile: the value line, from 0
};
// A binary search over the value lines, whose file line numbers ascend.
[[nodiscard]] TDateiZeilenOrt FindeDateiZeile(const TAdisModell& modell, TZeilenLeser& leser,
                                              const TEntitaet& e, std::size_t zeilen,
                                              std::uint64_t nr);

// The same in the whole file: the entity whose value lines may hold line nr
// (the last whose definition comes before it) and where nr is among them;
// entitaet is SIZE_MAX where no entity's definition comes before nr.
struct TDateiZeilenFund {
    std::size_t entitaet = SIZE_MAX;
    TDateiZeilenOrt ort;
};
[[nodiscard]] TDateiZeilenFund FindeDateiZeileInDatei(const TAdisModell& modell,
                                                      TZeilenLeser& leser, std::uint64_t nr);
