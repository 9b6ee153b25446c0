// The command line of talvo-vergleich, taken apart.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Talvo_Optionen.h"
#include "Talvo_Vergleich.h"
#include "Talvo_VergleichsBericht.h"
#include "Zeichensatz.h"

struct TVergleichenAufruf {
    using Art = TAufrufArt;
    Art art = Art::Ausfuehren;
    std::string fehler;    // what is wrong with the call, for Art::Fehler
    std::string alt, neu;  // "-" for standard input (one of them at most)
    std::string ausgabe;   // empty for standard output
    std::string lexikon;   // the data dictionary, empty without one
    std::string lexika;    // the folder of dictionaries chosen by a file's header
    TVergleichsFormat format = TVergleichsFormat::Text;
    std::size_t max = 1000;  // changes listed
    std::vector<TSchluesselWahl> schluessel;
    bool aufbereitet = false;
    bool lf = false;
    bool ohneKopf = false;
    std::optional<TZeichensatz> zeichensatz;
};

[[nodiscard]] TVergleichenAufruf LiesVergleichenAufruf(const std::vector<std::string>& args);
