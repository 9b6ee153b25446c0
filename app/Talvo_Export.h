// The command-line companion: an ADIS file as JSON, one entity as CSV, or a
// one-line-per-entity summary, from the viewer's own reader and cell-text rule.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Talvo_Leser.h"
#include "Talvo_Werte.h"

class TFileLayer;

// One entity node with what the viewer's tree holds for it.
struct TExportEntitaet {
    std::string nummer;
    std::vector<TAnzeigeObj> felder;
    std::unique_ptr<TWerteListe> werte;
};

// Reads a whole file into entities; raises EInOutError.
[[nodiscard]] std::vector<TExportEntitaet> LiesEntitaeten(const std::string& pfad,
                                                          TFileLayer& dateien);

void SchreibeJson(std::ostream& out, const std::vector<TExportEntitaet>& entitaeten,
                  bool unterstrich);
void SchreibeCsv(std::ostream& out, const TExportEntitaet& entitaet, char trenner,
                 bool unterstrich);
void SchreibeUebersicht(std::ostream& out, const std::vector<TExportEntitaet>& entitaeten);

// The whole program; returns the exit status (0, 1 I/O error, 2 usage).
int ExportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TFileLayer& dateien);
