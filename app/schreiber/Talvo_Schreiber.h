// Writing what a file holds: the whole file as JSON, one entity (or a part of
// it) as CSV or JSON, or a line per entity. talvo-export and the viewer's
// export share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "Talvo_Suche.h"

class TAdisModell;
class TLexikon;

// How values and fields are shown in JSON and CSV.
struct TExportOptionen {
    bool unterstrich = false;           // blanks as underscores (not with aufbereitet)
    bool aufbereitet = false;           // values as they are meant, through Aufbereiten
    const TLexikon* lexikon = nullptr;  // names, descriptions, types and codes where given
};

void SchreibeJson(std::ostream& out, TAdisModell& modell, const TExportOptionen& optionen);
// Entity e, counted from 0.
void SchreibeCsv(std::ostream& out, TAdisModell& modell, std::size_t e, char trenner,
                 const TExportOptionen& optionen);
// A rectangle of one entity's cells: rows of a view (all value lines, or those
// a filter kept) and a run of fields.
struct TExportAusschnitt {
    TZeilenSicht sicht;
    std::size_t ersteZeile = 0, zeilen = SIZE_MAX;  // rows of the view
    std::size_t erstesFeld = 0, felder = SIZE_MAX;
    // Rows written and rows in all, every few thousand rows; false stops.
    std::function<bool(std::size_t fertig, std::size_t gesamt)> weiter;
};

// A part of an entity, as CSV or as JSON of the same shape as the whole file's
// with one entity; false when weiter stopped it.
bool SchreibeCsv(std::ostream& out, TAdisModell& modell, const TExportAusschnitt& teil,
                 char trenner, const TExportOptionen& optionen);
bool SchreibeJson(std::ostream& out, TAdisModell& modell, const TExportAusschnitt& teil,
                  const TExportOptionen& optionen);

void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell);
