// The check's lexer: the file's bytes in pieces of any size become lines
// (by the one line-end scanner, TZeilenScanner), each kept whole or as far as
// its rules need it, with the bytes they count marked; each line goes to the
// rules of its kind.
#pragma once

#include <string_view>

struct TPruefZustand;

// The next bytes of the file; false once a Ctrl-Z ended it.
bool LiesWeiter(TPruefZustand& s, std::string_view bytes);
// The file is done: the last line, if it has no line end.
void LiesEnde(TPruefZustand& s);
