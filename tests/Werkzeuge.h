// The command-line tools run in this process, for the tests that look at
// what they print and the status they end with.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "TFileLayer.h"
#include "Talvo_Export.h"
#include "Talvo_Pruefen.h"

struct TLauf {
    int exit;
    std::string out, err;
};

inline TLauf Exportiere(const std::vector<std::string>& args,
                        TFileLayer& dateien = PosixFileLayer()) {
    std::ostringstream out, err;
    const int exit = ExportMain(args, out, err, dateien);
    return {exit, out.str(), err.str()};
}

inline TLauf Pruefe(const std::vector<std::string>& args, TFileLayer& dateien = PosixFileLayer()) {
    std::ostringstream out, err;
    const int exit = PruefenMain(args, out, err, dateien);
    return {exit, out.str(), err.str()};
}
