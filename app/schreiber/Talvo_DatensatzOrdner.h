// A folder as a dataset that engines read directly: the value lines of each
// entity of a source in ORDNER/entity=NUMMER/NAME.HASH.jsonl (or .csv with a
// header row), Hive-style, each row with its source's path; a source's
// outputs switched in one step. HASH tells two sources of one file name apart.
#pragma once

#include <set>
#include <string>

#include "Talvo_JsonLines.h"

class TArbeit;
class TEntitaetsSicht;
class TFileLayer;
class TOrdnerLauf;

struct TOrdnerForm {
    enum class Format { JsonLines, Csv };
    Format format = Format::JsonLines;
    char trenner = ',';          // CSV
    TJsonLinesForm jsonLines{};  // "entity" stays out: the path has it
    std::string quelle;          // the source's path, its bytes: "_quelle" of every row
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

// The subfolder of an entity: "entity=" and its number (UTF-8 bytes) with
// "%", "/" and NUL as %25, %2F and %00, so that no two numbers share one.
[[nodiscard]] std::string EntitaetsOrdner(const std::string& nummerUtf8);

// Writes every entity of vorlage's model by its rule into ordner, as
// entity=NUMMER/name + extension; several definitions of one entity in the
// file go into one file (CSV: those with other fields into name.2.csv and on).
// The outputs are written and synced beside their place as the run's
// temporaries and switched in one step through the run's journal only when
// all of them are complete and the file still holds what was read: false,
// with nothing put in place, where a line could not be read back, the file
// changed or the work's stop ended it. The switch removes every other output
// of the source (either name, either format): an entity the file no longer
// has leaves nothing behind. Raises EExportFehler where writing fails.
bool SchreibeInOrdner(const TEntitaetsSicht& vorlage, const std::string& ordner,
                      const TQuellName& name, const TOrdnerForm& form, TFileLayer& dateien,
                      TArbeit* arbeit, TOrdnerLauf& lauf);

// Removes every output of the source in ordner but those in geschrieben (full
// paths): its name and the earlier one, in either format, with the numbers of
// further definitions (name.2.csv). Raises EExportFehler.
void EntferneAndereAusgaben(const std::string& ordner, const TQuellName& name,
                            const std::set<std::string>& geschrieben);
