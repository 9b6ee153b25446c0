// The command line of talvo-export, taken apart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Zeichensatz.h"

struct TExportAufruf {
    enum class Art { Ausfuehren, Hilfe, Version, Fehler };
    Art art = Art::Ausfuehren;
    std::string fehler;   // what is wrong with the call, for Art::Fehler
    std::string datei;    // "-" for standard input
    std::string ausgabe;  // empty for standard output
    std::string lexikon;  // the data dictionary, empty without one
    bool csv = false, uebersicht = false, unterstrich = false, lf = false, aufbereitet = false;
    long entitaet = 0;  // with csv: counted from 1
    char trenner = ';';
    // --zeichensatz: the file's character set as given; none decides by its bytes.
    std::optional<TZeichensatz> zeichensatz;
};

[[nodiscard]] TExportAufruf LiesExportAufruf(const std::vector<std::string>& args);
