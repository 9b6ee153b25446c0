// Field statistics written out as JSON or CSV (UTF-8), for talvo-export
// --statistik and the viewer's "Speichern" of a statistics table. The JSON's
// shape is documented in talvo-export(1).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "Talvo_Statistik.h"

class TEntitaetsSicht;

class TStatistikSchreiber {
  public:
    enum class TFormat : std::uint8_t { Json, Csv };
    // trenner: CSV's separator; with ";" numbers get a decimal comma.
    TStatistikSchreiber(std::ostream& out, TFormat format, char trenner = ';');
    // sicht shows the entity the statistics are of (its fields, names and
    // character set).
    void Entitaet(const TEntitaetsSicht& sicht, const TEntitaetsStatistik& statistik);
    // Closes the document; once, after the last entity.
    void Ende();

  private:
    void Json(const TEntitaetsSicht& sicht, const TEntitaetsStatistik& statistik);
    void Csv(const TEntitaetsSicht& sicht, const TEntitaetsStatistik& statistik);
    void CsvKopf();

    std::ostream& out_;
    TFormat format_;
    char trenner_;
    bool erste_ = true;
    std::string puffer_;
};

// A number as the statistics write it: the shortest text that reads back the
// same, with a decimal comma where komma.
[[nodiscard]] std::string ZahlText(double zahl, bool komma = false);
