// The reports of the check: lines as compilers write them, JSON, SARIF for CI
// systems, and an ADIS reply that marks the faulty lines for the sender.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Talvo_Befund.h"
#include "Talvo_Pruefung.h"

class TFileSource;

// The data dictionary a file was checked with, and how it was found.
struct TBerichtLexikon {
    std::string Pfad;     // the dictionary used; empty where none was
    std::string Version;  // its own version; empty where it has none
    // Chosen from a folder by the file's header: Ordner is that folder, and
    // Gewaehlt says whether one of its dictionaries had the version.
    std::string Ordner;
    bool Gewaehlt = false;
    std::optional<std::string> DateiVersion;  // what the file's header names, where it has one
};

// One file as it was checked.
struct TPruefBericht {
    std::string Datei;  // as given, "-" for standard input
    std::string Name;   // as messages name it ("Standardeingabe" for "-")
    // Empty where the file was read to its end, else the German message why not.
    std::string Fehler;
    const TBefundSammlung* Befunde = nullptr;  // null where nothing could be read
    TPruefErgebnis Ergebnis;
    // Where a dictionary was asked for (--lexikon, --lexika): which one served.
    std::optional<TBerichtLexikon> Lexikon;
};

// datei:zeile:spalte: Fehler[S14]: Meldung, in file order, then the dictionary
// used and a summary per file that says when a rule has more findings than
// are listed. UTF-8.
void BerichtText(std::ostream& out, const std::vector<TPruefBericht>& dateien);
// An array with one object per file: file, complete, totals, rules, findings
// (and error, null where the file was read; dictionary where one was asked for).
void BerichtJson(std::ostream& out, const std::vector<TPruefBericht>& dateien);
// SARIF 2.1.0: one run of the tool with every rule, the results of all files;
// the dictionary of each file in the run's properties.
void BerichtSarif(std::ostream& out, const std::vector<TPruefBericht>& dateien,
                  const std::string& version);
// An ADIS file in the checked file's bytes: each faulty line (errors and
// warnings) copied with status F under the definition line it belongs to, and
// after it a "CF" line with "^" under the place and the message; "ZN" at the
// end. Lines are read back from datei; lfEndetZeile as the check read them.
// The dictionary used is named in a "CF" line at the start.
void BerichtAdis(std::ostream& out, const TPruefBericht& bericht, const TFileSource& datei,
                 bool lfEndetZeile);
