// A folder as a dataset that engines read directly: the value lines of each
// entity of a source in ORDNER/entity=NUMMER/QUELLE.jsonl (or .csv with a
// header row), Hive-style, each file complete or not there at all.
#pragma once

#include <string>

#include "Talvo_JsonLines.h"

class TArbeit;
class TEntitaetsSicht;
class TFileLayer;

struct TZielForm {
    enum class Format { JsonLines, Csv };
    Format format = Format::JsonLines;
    char trenner = ',';          // CSV
    TJsonLinesForm jsonLines{};  // "entity" stays out: the path has it
};

// The file's extension for the form: ".jsonl" or ".csv".
[[nodiscard]] const char* ZielEndung(const TZielForm& form);

// The subfolder of an entity: "entity=" and its number (UTF-8 bytes, a slash
// made an underscore).
[[nodiscard]] std::string ZielUnterordner(const std::string& nummerUtf8);

// Writes every entity of vorlage's model by its rule into ordner, as
// entity=NUMMER/name + extension; several definitions of one entity in the
// file go into one file (CSV: those with other fields into name.2.csv and on).
// The outputs are written beside their place and put there only when all of
// them are complete and the file still holds what was read: false, with
// nothing put in place, where a line could not be read back, the file changed
// or the work's stop ended it. Raises EExportFehler where writing fails.
bool SchreibeInOrdner(const TEntitaetsSicht& vorlage, const std::string& ordner,
                      const std::string& name, const TZielForm& form, TFileLayer& dateien,
                      TArbeit* arbeit);
