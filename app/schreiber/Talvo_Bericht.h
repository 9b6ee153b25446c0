// The reports of the check: lines as compilers write them, JSON, SARIF for CI
// systems, and an ADIS reply that marks the faulty lines for the sender.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Talvo_Befund.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_Pruefung.h"

class TFileSource;

// The data dictionary a file was checked with, and how it was found.
using TBerichtLexikon = TLexikonHerkunft;

// A file name (or other bytes) for a line of text: UTF-8 where it is; any
// other byte, a control character and the backslash as \xHH, so that a line
// stays one line and two names stay two.
[[nodiscard]] std::string SichtbarerName(std::string_view bytes);

// A file name's bytes as JSON members: "schluessel": its text (UTF-8, read as
// Windows-1252 where it is none) and, only where it is no UTF-8,
// "schluessel_base64": its bytes, for two names that read alike.
void JsonNamensFelder(std::string& out, std::string_view schluessel, std::string_view bytes);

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

// A report over several files, written file by file: a file's part goes out
// before Datei returns, so that nothing of a checked file need be kept, and
// Ende closes what the parts opened (the JSON array, the SARIF run). A failed
// write raises EExportFehler at once. The formats are those below.
class TBerichtStrom {
  public:
    enum class Format { Text, Json, Sarif };
    // version: the tool's, for SARIF.
    TBerichtStrom(std::ostream& out, Format format, std::string version = {});
    void Datei(const TPruefBericht& bericht);
    void Ende();

  private:
    void TextDatei(const TPruefBericht& d);
    void JsonDatei(const TPruefBericht& d);
    void SarifAnfang();
    void SarifDatei(const TPruefBericht& d);
    void SarifEnde();

    std::ostream& out_;
    Format format_;
    std::string version_;
    std::string text_;  // gathered, not yet written
    std::size_t dateien_ = 0;
    // SARIF: whether a result came; whether every file was read to its end;
    // the notes on the files and their dictionaries, which follow the results.
    bool ersterBefund_ = true;
    bool erfolgreich_ = true;
    std::string meldungen_, lexika_;
};

// The whole report of the files at once, through TBerichtStrom.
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
