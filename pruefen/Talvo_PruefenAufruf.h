// The command line of talvo-pruefen, taken apart.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Talvo_Optionen.h"
#include "Zeichensatz.h"

struct TPruefenAufruf {
    using Art = TAufrufArt;
    enum class Format { Text, Json, Sarif, Adis };
    Art art = Art::Ausfuehren;
    std::string fehler;                // what is wrong with the call, for Art::Fehler
    std::vector<std::string> dateien;  // "-" for standard input
    std::string ausgabe;               // empty for standard output
    std::string lexikon;               // the data dictionary, empty without one
    // The folder of dictionaries chosen by a file's header; --lexikon is then
    // the fallback for a file whose version none of them has.
    std::string lexika;
    Format format = Format::Text;
    std::size_t max = 1000;  // findings listed per rule and file
    bool streng = false;     // warnings fail too
    bool lf = false;
    bool ohneKopf = false;                    // --ohne-kopf: "DN" opens a block as "DH" does
    std::optional<TZeichensatz> zeichensatz;  // none: as the bytes decide
};

[[nodiscard]] TPruefenAufruf LiesPruefenAufruf(const std::vector<std::string>& args);
