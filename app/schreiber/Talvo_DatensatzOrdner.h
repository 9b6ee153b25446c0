// A folder as a dataset that engines read directly: the value lines of each
// entity of a source in ORDNER/entity=NUMMER/NAME.HASH.jsonl (or .csv with a
// header row), Hive-style, each file complete or not there at all. HASH tells
// two sources of one file name apart.
#pragma once

#include <string>

#include "Talvo_JsonLines.h"

class TArbeit;
class TEntitaetsSicht;
class TFileLayer;

struct TOrdnerForm {
    enum class Format { JsonLines, Csv };
    Format format = Format::JsonLines;
    char trenner = ',';          // CSV
    TJsonLinesForm jsonLines{};  // "entity" stays out: the path has it
};

// What a source's outputs are called: name, then ".jsonl" (or ".csv", and
// name.2.csv on for other fields); frueher, the name before sources were
// told apart by their path, whose outputs a run removes too.
struct TQuellName {
    std::string name, frueher;
};
// The names of the source at that absolute path (bytes): its file name and
// eight hex digits of a hash of the path, "kuehe.ads.1f0c9a2e".
[[nodiscard]] TQuellName QuellName(const std::string& absolut);

// The file's extension for the form: ".jsonl" or ".csv".
[[nodiscard]] const char* OrdnerEndung(const TOrdnerForm& form);

// The subfolder of an entity: "entity=" and its number (UTF-8 bytes, a slash
// made an underscore).
[[nodiscard]] std::string EntitaetsOrdner(const std::string& nummerUtf8);

// Writes every entity of vorlage's model by its rule into ordner, as
// entity=NUMMER/name + extension; several definitions of one entity in the
// file go into one file (CSV: those with other fields into name.2.csv and on).
// The outputs are written beside their place and put there only when all of
// them are complete and the file still holds what was read: false, with
// nothing put in place, where a line could not be read back, the file changed
// or the work's stop ended it. Once they are in place, every other output of
// the source (either name, either format) goes: an entity the file no longer
// has leaves nothing behind. Raises EExportFehler where writing fails.
bool SchreibeInOrdner(const TEntitaetsSicht& vorlage, const std::string& ordner,
                      const TQuellName& name, const TOrdnerForm& form, TFileLayer& dateien,
                      TArbeit* arbeit);
