// The text of one value cell, by one rule for the grid, copies, find, filter,
// the viewer's export and talvo-export's writers: the field's bytes cut from
// its value line, as they are or prepared as meant, blanks shown as
// underscores on demand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Wertzeile.h"
#include "Zeichensatz.h"

struct TAnzeigeObj;
struct TLexItem;

struct TZellRegel {
    bool aufbereitet = false;     // values as meant, through Aufbereiten
    bool unterstrich = false;     // blanks as underscores
    bool ohneLeerAmEnde = false;  // the blanks at the value's end left out
    TAufbereitungsForm form = TAufbereitungsForm::Ansicht;
    TZeichensatz zeichensatz = TZeichensatz::Cp1252;  // the file's
};

// Fills text (its storage reused, so warm calls allocate nothing) with what the
// cell holds by the rule, in the file's character set; says what kind of value
// it is and why it does not fit. Raw values are text and always fit.
// schluessel: the field is a key of its entity by the dictionary; its numbers
// name rather than count and stay text as written.
TAufbereitet ZellText(const TWertzeile& zeile, const TAnzeigeObj& feld, const TLexItem* item,
                      const TZellRegel& regel, std::string& text, bool schluessel = false);
