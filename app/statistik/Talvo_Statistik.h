// The statistics of an entity's fields, without widgets, in one pass over the
// rows of a view: counts of values present, "?", "|" and blank, distinct and
// most frequent values, for numbers and dates their position (minimum,
// maximum, mean, median, quartiles) and a histogram, for a field with a code
// set of the data dictionary every code with its count, and the values out of
// the dictionary's range. Exact up to bounds per field (THaeufigkeit for the
// values, TStatistikGrenzen for the numbers), beyond them approximate and marked so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Talvo_Feldwert.h"
#include "Talvo_Haeufigkeit.h"

class TArbeit;
class TEntitaetsSicht;

// What a field's position measures are of.
enum class TStatistikArt : std::uint8_t { Keine, Zahl, Datum };

struct TCodeAnzahl {
    std::string Code;       // as the dictionary writes it, trimmed
    std::string Bedeutung;  // in the dictionary's character set
    std::uint64_t Anzahl = 0;
};

// One class of a histogram: values from Von up to Bis (the last class
// includes its Bis).
struct THistogrammKlasse {
    double Von = 0, Bis = 0;
    std::uint64_t Anzahl = 0;
};

struct TFeldStatistik {
    std::size_t Feld = 0;  // of the entity, from 0
    std::uint64_t Zeilen = 0;
    std::uint64_t Vorhanden = 0;  // values present: neither blank, "?" nor "|"
    std::uint64_t Fehlend = 0;    // "?": no value
    std::uint64_t Unbekannt = 0;  // "|": unknown to the sender
    std::uint64_t Leer = 0;       // blanks only
    std::uint64_t Verschieden = 0;
    // Distinct values and the most frequent ones exact; else estimated, the
    // counts of the most frequent lower bounds.
    bool HaeufigkeitGenau = true;
    std::vector<TWertAnzahl> Haeufigste;

    // Numbers or dates (days since 1970-01-01, the time of day a fraction).
    TStatistikArt Art = TStatistikArt::Keine;
    std::uint64_t Zahlen = 0;  // values that are numbers (or dates)
    double Minimum = 0, Maximum = 0, Mittel = 0;
    double Q1 = 0, Median = 0, Q3 = 0;
    bool LageGenau = true;  // median, quartiles and histogram from every value, else a sample
    std::vector<THistogrammKlasse> Histogramm;

    // A field with a code set of the dictionary: every code of it, in the
    // dictionary's order by code.
    bool HatCodes = false;
    std::vector<TCodeAnzahl> Codes;
    std::uint64_t AusserhalbBereich = 0;  // a code not in the set, a number beyond the limits
    std::uint64_t Unpassend = 0;          // not a number or date the dictionary asks for

    // The share of rows without a value ("?", "|" or blank), 0 to 1.
    [[nodiscard]] double AnteilFehlend() const {
        return Zeilen == 0 ? 0.0
                           : static_cast<double>(Zeilen - Vorhanden) / static_cast<double>(Zeilen);
    }
};

struct TEntitaetsStatistik {
    std::size_t Entitaet = 0;  // of the model, from 0
    std::uint64_t Zeilen = 0;  // rows looked at
    bool Gefiltert = false;    // the view's filter chose the rows
    std::vector<TFeldStatistik> Felder;
    bool Abgebrochen = false;
    bool Lesefehler = false;
};

struct TStatistikGrenzen {
    // Numbers kept per field for median, quartiles and histogram; beyond it
    // a fixed-seed sample of this size stands for them. Shared by all fields
    // of one pass: an entity of more fields keeps fewer each, never fewer than
    // MinZahlenJeFeld.
    std::size_t Zahlen = std::size_t{1} << 25;
    std::size_t MaxZahlenJeFeld = std::size_t{1} << 22;
    std::size_t MinZahlenJeFeld = std::size_t{1} << 20;
    // Distinct values kept, shared by all fields likewise.
    std::size_t Werte = std::size_t{1} << 19;
    std::size_t MaxWerteJeFeld = std::size_t{1} << 16;
    std::size_t MinWerteJeFeld = std::size_t{1} << 14;
    // Values (rows times fields) from which a second thread takes half the
    // fields, where the machine has a second core.
    std::size_t NebenherAb = std::size_t{1} << 20;
    std::size_t Haeufigste = 10;  // most frequent values given
    std::size_t Klassen = 20;     // of a histogram at most
};

// One field's statistics as its values come, for those who read the values
// themselves (the pass below, tests).
class TFeldZaehler {
  public:
    TFeldZaehler(std::size_t feld, TFeldwertRegel regel, const TLexItem* item,
                 std::size_t maxZahlen, std::size_t maxWerte);
    // roh: the field's bytes as cut from the value line.
    void Nimm(std::string_view roh) {
        Vor(roh);
        Nach();
    }
    // Nimm in two steps: the value read and its slot asked for, then counted.
    // A pass over many fields takes each field's first step before the
    // second, so that the memory of all their slots is fetched at once.
    void Vor(std::string_view roh);
    void Nach();
    [[nodiscard]] TFeldStatistik Ergebnis(const TStatistikGrenzen& grenzen) const;

  private:
    void NimmZahl(double x);

    std::size_t feld_;
    TFeldwertRegel regel_;
    const TLexItem* item_;
    std::size_t maxZahlen_;
    TFeldStatistik s_;
    THaeufigkeit haeufigkeit_;
    TFeldwert wert_;  // between Vor and Nach
    std::uint64_t hash_ = 0;
    bool zaehlen_ = false;
    long double summe_ = 0;
    std::vector<double> zahlen_;
    std::uint64_t zufall_ = 0x9e3779b97f4a7c15ULL;
};

// The statistics of the fields given (all where empty) over the view's rows,
// each line read once. Stops, marked Abgebrochen, through the work's stop.
[[nodiscard]] TEntitaetsStatistik BerechneStatistik(const TEntitaetsSicht& sicht,
                                                    const std::vector<std::size_t>& felder = {},
                                                    TArbeit* arbeit = nullptr,
                                                    const TStatistikGrenzen& grenzen = {});

// Days since 1970-01-01 as a date "2024-03-01", with the time of day
// ("2024-03-01 06:30") where the fraction is not 0 or mitZeit.
[[nodiscard]] std::string DatumText(double tage, bool mitZeit = false);
