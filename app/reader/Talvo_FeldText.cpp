#include "Talvo_FeldText.h"

#include <algorithm>

#include "TextRoutines.h"
#include "Talvo_Leser.h"

void FeldText(std::string_view zeile, const TAnzeigeObj& feld, bool unterstrich,
              std::string& value) {
    value.assign(CopyText(zeile, feld.Position, feld.Laenge));
    if (unterstrich) std::replace(value.begin(), value.end(), ' ', '_');
}
