// A small ADED data dictionary as the bytes of its file, for the dictionary's
// own tests and the export's.
#pragma once

#include <string>

#include "AdisBlock.h"

// Columns in another order than usual and an unknown column 190099; English
// rows before German ones; "?" for no value; later rows of the same language
// replacing earlier ones; numbers with and without leading zeros.
inline std::string LexikonDatei() {
    return Block("190008",
                 {{"190056", 3}, {"190003", 8}, {"190099", 4}, {"190004", 12}, {"190005", 24}},
                 {{"eng", "00000011", "XXXX", "Calving", "Calving event"},
                  {"deu", "11", "XXXX", "K\xe4lbung", "Abkalbung eines Tieres"},
                  {"fra", "000022", "", "V\xealage", "?"},
                  {"ita", "22", "", "Parto", ""},
                  {"fra", "22", "", "Mise bas", ""}}) +
           Block("190009", {{"190004", 20}, {"190006", 8}, {"190056", 3}, {"190005", 30}},
                 {{"Calving number", "00800105", "eng", "Number of the calving"},
                  {"Nummer der Kalbung", "800105", "deu", "Laufende Nummer der K\xe4lbung"},
                  {"Kalbetag", "800106", "deu", ""},
                  {"Kalbedatum", "800106", "deu", "Tag der Kalbung"},
                  {"Calving date", "800106", "eng", ""},
                  {"Herkunft", "800107", "deu", "?"}}) +
           Block("800001", {{"800105", 5}}, {{"12345"}}) +
           Block("190003",
                 {{"190006", 8},
                  {"190099", 3},
                  {"190010", 2},
                  {"190013", 8},
                  {"190011", 2},
                  {"190012", 1},
                  {"190016", 6},
                  {"190015", 6},
                  {"190018", 6},
                  {"190017", 1}},
                 {{"00800105", "", "N", "?", "03", "0", "999", "1", "?", "N"},
                  {"00800106", "", "N", "CCYYMMDD", "08", "0", "", "", "", "N"},
                  {"00800107", "", "AN", "", "02", "0", "", "", "000017", "J"},
                  {"00800109", "", "N", "kg", "05", "1", "", "", "", ""}}) +
           Block("190004", {{"190020", 3}, {"190003", 8}, {"190019", 3}, {"190006", 8}},
                 {{"MAN", "000011", "1", "800105"}, {"OPT", "11", "2", "00800106"}}) +
           Block("190011", {{"190021", 4}, {"190057", 24}, {"190018", 6}, {"190056", 3}},
                 {{"ET", "From embryo transfer", "17", "eng"},
                  {"ET", "Aus Embryotransfer", "17", "deu"},
                  {"KB", "K\xfcnstliche Besamung", "000017", "deu"},
                  {"NS", "Natural service", "17", "eng"},
                  {"NS", "???", "17", "deu"}});
}
