// Dictionaries that name their version in a header (990001, item 900009), and
// such a header for data files, for choosing a dictionary by version.
#pragma once

#include <string>

#include "AdisBlock.h"
#include "LexikonDatei.h"

// The header of a data file or a dictionary naming a version.
inline std::string Kopf(const std::string& version) {
    return Block("990001", {{"900009", 8}}, {{version}});
}

// LexikonDatei as version 1.0: item 800105 of entity 11 numeric, three wide.
inline std::string LexikonEins() { return Kopf("1.0") + LexikonDatei(); }

// Version 2.0: item 800105 five wide.
inline std::string LexikonZwei() {
    return Kopf("2.0") + Block("190008", {{"190003", 8}, {"190004", 20}}, {{"11", "Kalbung"}}) +
           Block("190003", {{"190006", 8}, {"190010", 2}, {"190011", 2}, {"190012", 1}},
                 {{"800105", "N", "05", "0"}});
}
