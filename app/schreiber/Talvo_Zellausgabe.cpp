/*
 * Turns one cell into what a writer stores and picks the kind of column that fits. Zellwert yields
 * the kind of value and its text, and JsonZelle takes both to write null, a bare number or a
 * string. SpaltenArt decides from the field and its dictionary item without looking at a value,
 * and SqlTyp names its result for SQL.
 */
#include "Talvo_Zellausgabe.h"

#include "Talvo_AusgabePuffer.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "TextRoutines.h"

namespace {

// The formats Aufbereiten shows as dates and times.
bool DatumOderZeit(std::string_view format) {
    format = TrimText(format);
    for (const std::string_view f : {"CCYYMMDD", "YYMMDD", "HHMMSS", "HHMM"}) {
        if (format.size() != f.size()) continue;
        bool gleich = true;
        // Clearing bit 0x20 folds lower case to upper, so "ccyymmdd" matches too; the length check
        // above keeps format[i] in range.
        for (std::size_t i = 0; i < f.size() && gleich; ++i) gleich = (format[i] & ~0x20) == f[i];
        if (gleich) return true;
    }
    return false;
}

}  // namespace

TZellwert Zellwert(const TWertzeile& zeile, const TAnzeigeObj& feld, const TLexItem* item,
                   const TZellRegel& regel, std::string& text, bool schluessel) {
    // Here text stays untouched; on the other path the view points into text, so the caller must
    // leave that string alone while using the result.
    if (!regel.aufbereitet && !regel.unterstrich) return {TAufbereitet{}, FeldBytes(zeile, feld)};
    const TAufbereitet a = ZellText(zeile, feld, item, regel, text, schluessel);
    return {a, text};
}

bool OhneWert(TWertArt art) { return art == TWertArt::Leer || art == TWertArt::Unbekannt; }

void JsonZelle(TAusgabePuffer& p, const TAufbereitet& a, const TZellRegel& regel,
               std::string_view text) {
    if (regel.aufbereitet && OhneWert(a.Art)) {
        p << std::string_view("null");
    } else if (regel.aufbereitet && a.Art == TWertArt::Zahl) {
        p << text;  // digits, sign and point only
    } else {
        p.Json(text, regel.zeichensatz);
    }
}

TSpaltenArt SpaltenArt(const TAnzeigeObj& feld, const TLexItem* item, bool schluessel) {
    if (schluessel) return TSpaltenArt::Text;
    // The rules of Aufbereiten: a format or codes make text, the type N a
    // number; without a type the field's decimal places make a number.
    bool zahl = feld.Nachkomma > 0;
    if (item) {
        const std::string_view typ = TrimText(item->Typ);
        if (DatumOderZeit(item->Format)) return TSpaltenArt::Text;
        if (item->HatCodes) return TSpaltenArt::Text;
        if (typ == "N" || typ == "n") zahl = true;
        if (!typ.empty() && typ != "N" && typ != "n") return TSpaltenArt::Text;
    }
    if (!zahl) return TSpaltenArt::Text;
    // Type N with two decimal places gives Kommazahl, with none Ganzzahl; an untyped field without
    // decimals has already left as Text.
    return feld.Nachkomma > 0 ? TSpaltenArt::Kommazahl : TSpaltenArt::Ganzzahl;
}

const char* SqlTyp(TSpaltenArt art) {
    switch (art) {
        case TSpaltenArt::Ganzzahl:
            return "INTEGER";
        case TSpaltenArt::Kommazahl:
            return "REAL";
        case TSpaltenArt::Text:
            break;
    }
    return "TEXT";
}
