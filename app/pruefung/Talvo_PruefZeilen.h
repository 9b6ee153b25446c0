// The check's rules of a line's kind and status and of the blocks: which
// lines open, close or stand outside a block (S01-S03, S10-S12, S17, S18,
// S24, S27-S29); a definition and a value line go on to their own rules.
#pragma once

#include <string_view>

struct TPruefZustand;

// A line that is more than blanks.
void PruefeZeile(TPruefZustand& s, std::string_view zeile);
// The file is done: a block left open.
void PruefeOffenenBlock(TPruefZustand& s);
// The file is done: comments, and a file without header or definition.
void PruefeKopfAmEnde(TPruefZustand& s);
