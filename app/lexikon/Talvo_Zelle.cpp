/*
 * Cuts a field's bytes from a value line and makes the cell's text in a fixed order: prepare, drop
 * blanks at the end, then set underscores.
 */
#include "Talvo_Zelle.h"

#include <algorithm>

#include "Talvo_Leser.h"
#include "TextRoutines.h"

TAufbereitet ZellText(const TWertzeile& zeile, const TAnzeigeObj& feld, const TLexItem* item,
                      const TZellRegel& regel, std::string& text, bool schluessel) {
    const std::string_view roh = FeldBytes(zeile, feld);
    TAufbereitet a;
    if (regel.aufbereitet) {
        a = Aufbereiten(roh, feld, item, regel.form, text, regel.zeichensatz);
        // A key "0012" keeps its zeros: the prepared number gives way to the trimmed bytes.
        if (schluessel && a.Art == TWertArt::Zahl) {
            a.Art = TWertArt::Text;
            text.assign(TrimText(roh));
        }
    } else {
        text.assign(roh);
    }
    if (regel.ohneLeerAmEnde)
        text.erase(std::find_if(text.rbegin(), text.rend(), [](char c) { return c != ' '; }).base(),
                   text.end());
    // Must follow the trimming, which looks for blanks and would not find underscores.
    if (regel.unterstrich) std::replace(text.begin(), text.end(), ' ', '_');
    return a;
}
