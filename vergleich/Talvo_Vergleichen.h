// talvo-vergleich: compares two ADIS deliveries per entity and writes what
// was added, removed and changed as text, JSON, CSV or an ADIS change file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class TFileLayer;

// The whole program; returns the exit status (0 equal, 3 different, 1 I/O
// error, 2 usage). Any failure ends in a message, never in an abort.
int VergleichenMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    TFileLayer& dateien);
