// The command-line companion: an ADIS file as JSON, one entity as CSV, or a
// one-line-per-entity summary, from the viewer's own reader and cell-text rule.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class TFileLayer;

// The whole program; returns the exit status (0, 1 I/O error, 2 usage). Any
// failure ends in a message and status 1, never in an abort. fortschritt: a
// progress line on err while many files are written (err is a terminal).
int ExportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TFileLayer& dateien, bool fortschritt = false);
