// The reports of the check: lines as compilers write them, JSON, SARIF for CI
// systems, and an ADIS reply that marks the faulty lines for the sender.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Talvo_Befund.h"
#include "Talvo_Pruefung.h"

class TFileSource;

// One file as it was checked.
struct TPruefBericht {
    std::string Datei;  // as given, "-" for standard input
    std::string Name;   // as messages name it ("Standardeingabe" for "-")
    // Empty where the file was read to its end, else the German message why not.
    std::string Fehler;
    const TBefundSammlung* Befunde = nullptr;  // null where nothing could be read
    TPruefErgebnis Ergebnis;
};

// datei:zeile:spalte: Fehler[S14]: Meldung, in file order, then a summary per
// file that says when a rule has more findings than are listed. UTF-8.
void BerichtText(std::ostream& out, const std::vector<TPruefBericht>& dateien);
// An array with one object per file: file, complete, totals, rules, findings
// (and error, null where the file was read).
void BerichtJson(std::ostream& out, const std::vector<TPruefBericht>& dateien);
// SARIF 2.1.0: one run of the tool with every rule, the results of all files.
void BerichtSarif(std::ostream& out, const std::vector<TPruefBericht>& dateien,
                  const std::string& version);
// An ADIS file in the checked file's bytes: each faulty line (errors and
// warnings) copied with status F under the definition line it belongs to, and
// after it a "CF" line with "^" under the place and the message; "ZN" at the
// end. Lines are read back from datei; lfEndetZeile as the check read them.
void BerichtAdis(std::ostream& out, const TPruefBericht& bericht, const TFileSource& datei,
                 bool lfEndetZeile);
