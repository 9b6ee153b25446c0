// How talvo-export writes what it read: the whole file as JSON, one entity as
// CSV, or a line per entity.
#pragma once

#include <cstddef>
#include <iosfwd>

class TAdisModell;

void SchreibeJson(std::ostream& out, TAdisModell& modell, bool unterstrich);
// Entity e, counted from 0.
void SchreibeCsv(std::ostream& out, TAdisModell& modell, std::size_t e, char trenner,
                 bool unterstrich);
void SchreibeUebersicht(std::ostream& out, const TAdisModell& modell);
