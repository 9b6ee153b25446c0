// The text a value cell shows: the field's characters from the value line, with
// blanks made visible on demand. One rule for the viewer's grid and the export.
#pragma once

#include <string>
#include <string_view>

class TAnzeigeObj;

// Fills value (reusing its storage) with the field's part of the line, blanks
// as underscores when unterstrich is set; untrimmed and unformatted.
void FeldText(std::string_view zeile, const TAnzeigeObj& feld, bool unterstrich,
              std::string& value);
