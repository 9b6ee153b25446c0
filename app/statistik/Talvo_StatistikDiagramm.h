// What the charts of the field statistics show, without widgets: a bar per
// class of a histogram, per code (with its meaning) or frequent value, per
// field for the share of missing values; and for each bar the rows it stands
// for, so that a click on it filters the grid to them.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Talvo_Statistik.h"

class TArbeit;
class TEntitaetsSicht;

// The rows a bar stands for.
struct TStatistikAuswahl {
    enum class TArt : std::uint8_t {
        Bereich,   // a number or date from Von up to Bis (Bis inclusive where BisMit)
        Wert,      // the value Wert (trimmed, bytes of the file)
        OhneWert,  // "?", "|" or blank
    };
    TArt Art = TArt::Wert;
    std::size_t Feld = 0;
    double Von = 0, Bis = 0;
    bool BisMit = true;
    std::string Wert;

    // Whether a value of the field belongs to it.
    [[nodiscard]] bool Passt(const TFeldwert& wert) const;
};

struct TBalken {
    QString Beschriftung;
    double Wert = 0;  // a count, or a share from 0 to 1
    TStatistikAuswahl Auswahl;
};

struct TDiagrammDaten {
    QString Titel;
    QString Achse;        // what the values are
    bool Anteil = false;  // values are shares, shown as percent
    std::vector<TBalken> Balken;
};

// The histogram of a number or date field; empty where it has no numbers.
[[nodiscard]] TDiagrammDaten HistogrammDiagramm(const TEntitaetsSicht& sicht,
                                                const TFeldStatistik& feld);
// Every code of the field's code set with its meaning and count; without
// one, the most frequent values.
[[nodiscard]] TDiagrammDaten HaeufigkeitsDiagramm(const TEntitaetsSicht& sicht,
                                                  const TFeldStatistik& feld);
// A bar per field: the share of its rows without a value.
[[nodiscard]] TDiagrammDaten FehlendDiagramm(const TEntitaetsSicht& sicht,
                                             const TEntitaetsStatistik& statistik);

// The view's rows a bar stands for, as value lines (as a filter keeps them).
struct TAuswahlErgebnis {
    std::vector<std::uint32_t> zeilen;
    bool abgebrochen = false;
    bool lesefehler = false;
    bool zuGross = false;
};
[[nodiscard]] TAuswahlErgebnis WaehleZeilen(const TEntitaetsSicht& sicht,
                                            const TStatistikAuswahl& auswahl,
                                            TArbeit* arbeit = nullptr);

// A number or date as the charts and the viewer's table write it: a decimal
// comma; a date as "01.03.2024".
[[nodiscard]] QString LageAnzeige(TStatistikArt art, double x);
