// Field values as they are meant: numbers with their decimal places, dates and
// times, codes with their meaning. One rule for the grid, CSV and JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TAnzeigeObj;
struct TLexItem;

enum class TAufbereitungsZiel : std::uint8_t {
    Anzeige,       // the grid, and CSV with ";": "3,25", "05.11.2013", "ET – Aus Embryotransfer"
    AnzeigePunkt,  // CSV with another separator: as Anzeige, with a decimal point "3.25"
    Json,          // numbers as JSON number text "3.25"; dates, times, codes, text as in the file
};

// The target for CSV written with this separator.
[[nodiscard]] TAufbereitungsZiel CsvZiel(char trenner);

// What the text holds.
enum class TWertArt : std::uint8_t {
    Leer,   // no value (blanks or "?" only): an empty text, in JSON null
    Text,   // the field as in the file, also a value that does not fit its type
    Zahl,   // a number; in JSON written bare, not as a string
    Datum,  // a valid date
    Zeit,   // a valid time of day
    Code,   // a code of the item's code set, with its meaning where shown
};

struct TAufbereitet {
    TWertArt Art = TWertArt::Text;
    // Why the value does not fit its type, short and German (UTF-8), for a
    // tooltip; empty where it fits.
    std::string_view Fehler;
    [[nodiscard]] bool Gueltig() const { return Fehler.empty(); }
};

// Writes into text (its storage reused, so warm calls allocate nothing) the
// value of roh, the field's characters exactly as cut from the value line. feld
// gives the decimal places that apply; item is the dictionary's entry for the
// field's number or nullptr. Texts stay Windows-1252 bytes.
TAufbereitet Aufbereiten(std::string_view roh, const TAnzeigeObj& feld, const TLexItem* item,
                         TAufbereitungsZiel ziel, std::string& text);
