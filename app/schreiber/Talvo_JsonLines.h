// JSON Lines: one object per value line, with its line in the file, its status
// character and its values keyed by item number (or by the dictionary's names),
// for engines that read a folder of such files directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Talvo_Zelle.h"

class TArbeit;
class TAusgabePuffer;
class TEntitaetsSicht;

struct TJsonLinesForm {
    // "entity" in every object; a folder laid out by entity has it in its path.
    bool mitEntitaet = true;
    // Keys are the dictionary's names where it has one that no other field of
    // the entity has, the item numbers otherwise.
    bool namen = false;
    // Where not empty, "_quelle" first in every object: the source's path, its
    // bytes (see JsonNamensFelder).
    std::string quelle;
};

// The objects of the entity a view shows, one per value line, each ending in
// LF; the same whether written while the file is read or after. zeichensatz:
// the file's, for the values and the item numbers.
class TJsonLinesObjekte {
  public:
    TJsonLinesObjekte(const TEntitaetsSicht& sicht, const TJsonLinesForm& form,
                      TZeichensatz zeichensatz);
    // The value line zeile, line dateiZeile (from 1) of the file.
    void Schreibe(TAusgabePuffer& p, const TWertzeile& zeile, std::uint64_t dateiZeile);

  private:
    const TEntitaetsSicht& sicht_;
    TZellRegel regel_;
    std::string anfang_;  // the object up to its line number
    // Each field's key with what goes before and after it, one after the other.
    std::string schluessel_;
    std::vector<std::uint32_t> schluesselEnde_;
    std::string value_;
};

// Every value line of the entity sicht shows from line ab on, in order.
// fertig and gesamt count lines for the work's progress. False when the
// work's stop ended it or a line could not be read back.
bool SchreibeJsonLinesEntitaet(TAusgabePuffer& p, const TEntitaetsSicht& sicht,
                               const TJsonLinesForm& form, TArbeit* arbeit, std::size_t fertig,
                               std::size_t gesamt, std::size_t ab = 0);
