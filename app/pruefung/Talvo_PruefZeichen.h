// The check's rules of the character set and the line ends: LF, NUL and
// bytes the set leaves undefined within a line (S21-S23), bytes after a
// Ctrl-Z (S19), line ends of mixed or unusual kinds (S20), lines counted in
// characters (S32).
#pragma once

#include <cstdint>

struct TPruefZustand;

// The line just read; lfDatei: it holds the LFs that end the file's lines.
void PruefeZeichenDerZeile(TPruefZustand& s, bool lfDatei);
// The file is done; groesse is its size in bytes.
void PruefeZeichenAmEnde(TPruefZustand& s, std::uint64_t groesse);
