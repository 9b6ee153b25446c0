// JSON Lines: one object per value line, with its line in the file, its status
// character and its values keyed by item number (or by the dictionary's names),
// for engines that read a folder of such files directly.
#pragma once

#include <cstddef>
#include <iosfwd>

class TArbeit;
class TAusgabePuffer;
class TEntitaetsSicht;

struct TJsonLinesForm {
    // "entity" in every object; a folder laid out by entity has it in its path.
    bool mitEntitaet = true;
    // Keys are the dictionary's names where it has one that no other field of
    // the entity has, the item numbers otherwise.
    bool namen = false;
};

// Every value line of the entity sicht shows, in order, each object ending in
// LF. fertig and gesamt count lines for the work's progress. False when the
// work's stop ended it or a line could not be read back.
bool SchreibeJsonLinesEntitaet(TAusgabePuffer& p, const TEntitaetsSicht& sicht,
                               const TJsonLinesForm& form, TArbeit* arbeit, std::size_t fertig,
                               std::size_t gesamt);
// The whole file, entity after entity, by the rule of vorlage.
bool SchreibeJsonLines(std::ostream& out, const TEntitaetsSicht& vorlage,
                       const TJsonLinesForm& form, TArbeit* arbeit = nullptr);
