// How talvo-export writes what it read: the whole file as JSON, one entity as
// CSV, or a line per entity.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Talvo_Leser.h"
#include "Talvo_Werte.h"

// One entity with what the viewer's tree holds for it.
struct TExportEntitaet {
    std::string nummer;
    std::vector<TAnzeigeObj> felder;
    std::unique_ptr<TWerteListe> werte;
};

void SchreibeJson(std::ostream& out, const std::vector<TExportEntitaet>& entitaeten,
                  bool unterstrich);
void SchreibeCsv(std::ostream& out, const TExportEntitaet& entitaet, char trenner,
                 bool unterstrich);
void SchreibeUebersicht(std::ostream& out, const std::vector<TExportEntitaet>& entitaeten);
