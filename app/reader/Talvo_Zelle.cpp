/*
 * Cuts a field's cell out of a value line and writes its text, prepared or raw, into the caller's
 * string.
 */
#include "Talvo_Zelle.h"

#include <algorithm>

#include "Talvo_Leser.h"
#include "TextRoutines.h"

std::string_view FeldBytes(std::string_view zeile, const TAnzeigeObj& feld) {
    return CopyText(zeile, feld.Position, feld.Laenge);
}

TAufbereitet ZellText(std::string_view zeile, const TAnzeigeObj& feld, const TLexItem* item,
                      const TZellRegel& regel, std::string& text) {
    const std::string_view roh = FeldBytes(zeile, feld);
    TAufbereitet a;
    if (regel.aufbereitet) {
        a = Aufbereiten(roh, feld, item, regel.ziel, text, regel.zeichensatz);
    } else {
        text.assign(roh);
    }
    // Done after both branches, so it applies to raw and prepared text alike.
    if (regel.unterstrich) std::replace(text.begin(), text.end(), ' ', '_');
    return a;
}
