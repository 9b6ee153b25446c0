// Field values as they are meant: numbers with their decimal places, dates and
// times, codes with their meaning. One rule for the grid, CSV and JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Zeichensatz.h"

struct TAnzeigeObj;
struct TLexItem;

enum class TAufbereitungsZiel : std::uint8_t {
    Anzeige,       // the grid, and CSV with ";": "3,25", "05.11.2013", "ET – Aus Embryotransfer"
    AnzeigePunkt,  // CSV with another separator: as Anzeige, with a decimal point "3.25"
    Json,          // numbers as JSON number text "3.25"; dates, times, codes, text as in the file
    Urteil,        // only what the value is and which rule it breaks (the check): no text is made
};

// The target for CSV written with this separator.
[[nodiscard]] TAufbereitungsZiel CsvZiel(char trenner);

// What the text holds.
enum class TWertArt : std::uint8_t {
    Leer,       // no value (blanks or "?" only): an empty text, in JSON null
    Unbekannt,  // "|" only, the sender does not know the value: an empty text, in JSON null
    Text,       // the field as in the file, also a value that does not fit its type
    Zahl,       // a number; in JSON written bare, not as a string
    Datum,      // a valid date (or part of one: a month of a year, a year)
    Zeit,       // a valid time of day
    DatumZeit,  // a valid date with a time
    Code,       // a code of the item's code set, with its meaning where shown
};

// Which rule a value breaks, for whoever checks values by rule.
enum class TWertFehler : std::uint8_t {
    Keiner,
    KeineZahl,          // the item is numeric, the value no number
    KeinDatum,          // not a valid date by the item's format
    KeineZeit,          // not a valid time by the item's format
    CodeUnbekannt,      // not in the item's code set
    AusserhalbBereich,  // a number below the item's minimum or above its maximum
};

struct TAufbereitet {
    TWertArt Art = TWertArt::Text;
    TWertFehler Grund = TWertFehler::Keiner;
    // Why the value does not fit its item, short and German (UTF-8), for a
    // tooltip; empty where it fits.
    std::string_view Fehler;
    // A note on a value that fits, short and German (UTF-8), for a tooltip:
    // why an empty cell is empty ("|"). Empty where there is nothing to say.
    std::string_view Hinweis;

    [[nodiscard]] bool Gueltig() const { return Grund == TWertFehler::Keiner; }
    // What a tooltip says of the value: the error, else the note; empty
    // where there is neither.
    [[nodiscard]] std::string_view Tipp() const { return Fehler.empty() ? Hinweis : Fehler; }
};

// Writes into text (its storage reused, so warm calls allocate nothing) the
// value of roh, the field's characters exactly as cut from the value line. feld
// gives the decimal places that apply; item is the dictionary's entry for the
// field's number or nullptr. datei is the character set of the data file: the
// text is bytes in it, a code's meaning converted from the dictionary's set.
//
// In this order: blanks and "?" are no value, "|" a value unknown to the
// sender; an item with a date or time format gets a date, time or both; a
// code of a listed code set gets its meaning (where it has none, and where the
// set is not listed, the value goes on as by its type); a numeric item, or
// without a type a field with decimal places, gets a number with the file's
// decimals, checked against the item's minimum and maximum; anything else
// stays as in the file.
TAufbereitet Aufbereiten(std::string_view roh, const TAnzeigeObj& feld, const TLexItem* item,
                         TAufbereitungsZiel ziel, std::string& text,
                         TZeichensatz datei = TZeichensatz::Cp1252);
