// What talvo-export and talvo-pruefen share around their work: the name of
// an input, the spool that makes a pipe readable by position, the dictionary
// given, and the ladder from whatever went wrong to a message and a status.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "Talvo_Optionen.h"

class TFileLayer;
class TLexikon;
class TZwischenDatei;

// The exit statuses both tools end with (talvo-pruefen adds 3 for findings).
inline constexpr int kExitOk = 0, kExitFehler = 1, kExitAufruf = 2;

// One tool: its name in messages and its help text.
struct TKommando {
    const char* name;   // "talvo-export"
    const char* hilfe;  // the German help text
};

// The name messages give an input: "Standardeingabe" for "-".
[[nodiscard]] std::string Eingabename(const std::string& datei);

// The path datei is read from: itself for a file; for standard input ("-")
// and a named pipe the spool, filled here, as the reader reads lines back by
// position. Raises EExportFehler, naming the input name where it fails.
[[nodiscard]] std::string LesbarerPfad(const std::string& datei, const std::string& name,
                                       TZwischenDatei& zwischen, TFileLayer& dateien);

// A wrong call: what is wrong and where the help is; status 2.
int Aufruffehler(const TKommando& k, std::ostream& err, const std::string& was);

// Flushes standard output and says whether everything written arrived; the
// message where not.
[[nodiscard]] bool AusgabeOk(const TKommando& k, std::ostream& out, std::ostream& err);

// --help, --version and a wrong call end before any work: their status; none
// for a call to run.
[[nodiscard]] std::optional<int> Vorab(const TKommando& k, TAufrufArt art,
                                       const std::string& fehler, std::ostream& out,
                                       std::ostream& err);

// The dictionary given with --lexikon: status 0 with it loaded, 2 where the
// file is no dictionary, 1 where it cannot be read, each with its message.
int LiesLexikon(const TKommando& k, const std::string& pfad, bool lf, TFileLayer& dateien,
                std::ostream& err, std::shared_ptr<const TLexikon>& lexikon);

// Runs the work and returns its status. Whatever it raises ends in a
// message and status 1: EExportFehler with the file it names, everything
// else with eingabe (left out where empty).
int Fehlerleiter(const TKommando& k, std::ostream& err, const std::string& eingabe,
                 const std::function<int()>& arbeit);
