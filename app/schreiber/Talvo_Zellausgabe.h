// What the writers make of one cell: which values count as none, how a cell
// goes into JSON, and which kind of column a field's prepared values fill.
// One place for JSON, JSON Lines, the schema and SQLite.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Talvo_Zelle.h"

class TAusgabePuffer;

// A cell by the rule: the field's bytes themselves where the rule changes
// nothing (values as they are, no underscores), which spares a copy of every
// raw cell; otherwise ZellText's text, kept in text.
struct TZellwert {
    TAufbereitet art;
    std::string_view text;
};
[[nodiscard]] TZellwert Zellwert(const TWertzeile& zeile, const TAnzeigeObj& feld,
                                 const TLexItem* item, const TZellRegel& regel, std::string& text,
                                 bool schluessel);

// No value: written as null (JSON) or NULL (SQLite) where values are prepared.
[[nodiscard]] bool OhneWert(TWertArt art);

// A cell as JSON: with prepared values a number bare and no value null,
// otherwise a string of text (in the file's set).
void JsonZelle(TAusgabePuffer& p, const TAufbereitet& a, const TZellRegel& regel,
               std::string_view text);

// What prepared values of a field are: whole numbers, numbers with decimal
// places, or text (dates, times, codes, everything else). The dictionary's
// type decides where it has one, otherwise the field's decimal places; a key
// of its entity (schluessel) is text.
enum class TSpaltenArt : std::uint8_t { Text, Ganzzahl, Kommazahl };
[[nodiscard]] TSpaltenArt SpaltenArt(const TAnzeigeObj& feld, const TLexItem* item,
                                     bool schluessel);
// "TEXT", "INTEGER", "REAL": the SQL type of that kind.
[[nodiscard]] const char* SqlTyp(TSpaltenArt art);
