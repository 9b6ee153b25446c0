// The check's rules of a definition line: its entity number, its groups and
// their form, items twice, an entity defined anew otherwise (S04-S09, S16,
// S33, S34). It sets the definition in force for the value lines.
#pragma once

#include <string_view>

struct TPruefZustand;

void PruefeDefinition(TPruefZustand& s, std::string_view zeile);
