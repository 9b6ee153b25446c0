// Many files into one dataset, a folder (--ziel) or a SQLite database
// (--sqlite), several at once, with a progress line on a terminal.
#pragma once

#include <iosfwd>
#include <memory>

class TFileLayer;
class TLexikon;
struct TExportAufruf;

// Writes every file of a; a file that fails is named on err and the others go
// on. Returns the exit status: 0, 1 where a file or the dataset failed, 2 for
// a call that does not fit the dataset. fortschritt: a progress line on err.
int ExportiereDatensatz(const TExportAufruf& a, const std::shared_ptr<const TLexikon>& lexikon,
                        std::ostream& err, TFileLayer& dateien, bool fortschritt);
