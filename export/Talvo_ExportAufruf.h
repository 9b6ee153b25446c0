// The command line of talvo-export, taken apart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Talvo_Optionen.h"
#include "Zeichensatz.h"

struct TExportAufruf {
    using Art = TAufrufArt;
    enum class Format { Json, JsonLines, Csv };
    // A source already in a database, unchanged: left as it is or written again.
    enum class Bekannte { Ueberspringen, Ersetzen };
    Art art = Art::Ausfuehren;
    std::string fehler;                // what is wrong with the call, for Art::Fehler
    std::string datei;                 // "-" for standard input; the first of dateien
    std::vector<std::string> dateien;  // several only with ziel or sqlite
    std::string ausgabe;               // empty for standard output
    std::string lexikon;               // the data dictionary, empty without one
    bool csv = false, uebersicht = false, unterstrich = false, lf = false, aufbereitet = false;
    bool ohneKopf = false;  // --ohne-kopf: "DN" opens a block as "DH" does
    long entitaet = 0;      // with csv: counted from 1
    char trenner = ';';
    bool trennerGegeben = false;
    Format format = Format::Json;
    std::string ordner;      // --ziel: the folder of a dataset
    std::string sqlite;      // --sqlite: the database
    unsigned jobs = 0;       // -j: files at once; 0 for the number of cores
    bool namen = false;      // --namen: JSON Lines keyed by the dictionary's names
    bool statistik = false;  // --statistik: the fields' statistics instead of the values
    Bekannte bekannte = Bekannte::Ueberspringen;
    // --zeichensatz: the file's character set as given; none decides by its bytes.
    std::optional<TZeichensatz> zeichensatz;
};

[[nodiscard]] TExportAufruf LiesExportAufruf(const std::vector<std::string>& args);
