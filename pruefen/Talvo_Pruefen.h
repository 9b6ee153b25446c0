// talvo-pruefen: checks ADIS files for pipelines and reports the findings as
// text, JSON, SARIF or an ADIS reply.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class TFileLayer;

// The whole program; returns the exit status (0 fine, 3 findings that fail,
// 1 I/O error, 2 usage). Any failure ends in a message, never in an abort.
int PruefenMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                TFileLayer& dateien);
