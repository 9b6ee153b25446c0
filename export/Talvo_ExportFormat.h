// How talvo-export writes what it read: the whole file as JSON, one entity as
// CSV, or a line per entity.
#pragma once

#include <cstddef>
#include <iosfwd>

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
void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell);
