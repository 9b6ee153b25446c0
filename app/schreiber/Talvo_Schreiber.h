// Writing what a file holds: the whole file as JSON, one entity (or a part of
// it) as CSV or JSON, or a line per entity. talvo-export and the viewer's
// export share them.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "Talvo_Sicht.h"

class TAdisModell;
class TArbeit;
class TAusgabePuffer;
class TLexikon;

// A rectangle of one entity's view (its rows, a run of its fields, by its
// rule), with the work's progress and stop.
struct TExportAusschnitt {
    const TEntitaetsSicht* sicht = nullptr;
    TSichtBereich bereich;
    TArbeit* arbeit = nullptr;
};

// The whole file as JSON, every entity by the rule of vorlage (whatever entity
// it shows). The writers return false when the work's stop ended them or a line
// could not be read back: the output then ends where it stopped, so that a JSON
// reader sees it is cut.
bool SchreibeJson(std::ostream& out, const TEntitaetsSicht& vorlage, TArbeit* arbeit = nullptr);
// A part of an entity as JSON of the same shape as the whole file's with one
// entity, or as CSV (UTF-8 with byte order mark, CR LF, a header row).
bool SchreibeJson(std::ostream& out, const TExportAusschnitt& teil);
bool SchreibeCsv(std::ostream& out, const TExportAusschnitt& teil, char trenner);
// Its parts, for writing the rows while the file is read: the byte order mark
// (so that spreadsheet programs take the file as UTF-8), the header row; one value line as a row by
// regel (whose form is CsvForm(trenner)), value the text kept from cell to cell; the part's rows
// read back.
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";
void SchreibeCsvKopf(TAusgabePuffer& p, const TExportAusschnitt& teil, char trenner);
void SchreibeCsvZeile(TAusgabePuffer& p, const TWertzeile& zeile, const TExportAusschnitt& teil,
                      const TZellRegel& regel, char trenner, std::string& value);
bool SchreibeCsvZeilen(TAusgabePuffer& p, const TExportAusschnitt& teil, char trenner);

// The character set of the dictionary's texts: the one place that asks the
// dictionary for it, for every writer.
[[nodiscard]] TZeichensatz LexikonZeichensatz(const TLexikon* lexikon);

// One line per entity: number, entity, fields, value lines.
void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell);
