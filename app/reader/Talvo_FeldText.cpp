/*
 * Cuts one field out of a value line by position and length; underscores replace blanks in the
 * copy alone.
 */
#include "Talvo_FeldText.h"

#include <algorithm>

#include "Talvo_Leser.h"
#include "TextRoutines.h"

void FeldText(std::string_view zeile, const TAnzeigeObj& feld, bool unterstrich,
              std::string& value) {
    value.assign(CopyText(zeile, feld.Position, feld.Laenge));
    if (unterstrich) std::replace(value.begin(), value.end(), ' ', '_');
}
