// Field values as they are meant: numbers with their decimal places, dates and
// times, codes with their meaning. One rule for the grid, CSV and JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Talvo_Lexikon.h"
#include "Zeichensatz.h"

struct TAnzeigeObj;

enum class TAufbereitungsForm : std::uint8_t {
    Ansicht,       // the grid, copies, find: as Anzeige by the reader's conventions (AnzeigeSitte)
    Anzeige,       // CSV with ";": "3,25", "05.11.2013", "ET – Aus Embryotransfer", "07 Uhr"
    AnzeigePunkt,  // CSV with another separator: as Anzeige, with a decimal point "3.25"
    Json,          // numbers as JSON number text "3.25"; dates, times, codes, text as in the file
    Urteil,        // only what the value is and which rule it breaks (the check): no text is made
};

// The target for CSV written with this separator.
[[nodiscard]] TAufbereitungsForm CsvForm(char trenner);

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

// What a value is and which rule it breaks, without any text: for the check.
struct TUrteil {
    TWertArt Art = TWertArt::Text;
    TWertFehler Grund = TWertFehler::Keiner;
    bool UnterMinimum = false;       // out of range below the minimum, not above the maximum
    const TLexCode* Code = nullptr;  // a code's entry, where it has a meaning

    [[nodiscard]] bool Gueltig() const { return Grund == TWertFehler::Keiner; }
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
// stays as in the file. Text, dates and codes keep no blanks that only pad
// them at either end.
TAufbereitet Aufbereiten(std::string_view roh, const TAnzeigeObj& feld, const TLexItem* item,
                         TAufbereitungsForm form, std::string& text,
                         TZeichensatz datei = TZeichensatz::Cp1252);

// Aufbereiten for the values of one field, with what it needs of the field
// and the item looked up once: for whoever prepares or judges millions of
// values (the check). Aufbereiten(roh, feld, item, ...) is
// TWertRegel(feld, item).Aufbereiten(roh, ...), so that both never disagree.
// The item must outlive it.
class TWertRegel {
  public:
    TWertRegel(const TAnzeigeObj& feld, const TLexItem* item);
    TWertRegel() = default;  // no item, no decimals: every value as it stands

    [[nodiscard]] TAufbereitet Aufbereiten(std::string_view roh, TAufbereitungsForm form,
                                           std::string& text,
                                           TZeichensatz datei = TZeichensatz::Cp1252) const;
    // The rule itself, which Aufbereiten follows: what the value is and which
    // rule it breaks, without any text.
    [[nodiscard]] TUrteil Urteil(std::string_view roh) const;
    // Whether some value can be refused: by a date or time format, a listed
    // code set, a numeric type, or limits that an item without a type applies
    // to a field with decimals.
    [[nodiscard]] bool KannAblehnen() const;

  private:
    // The item's type: none (or no item), "N", or another.
    enum class TTyp : std::uint8_t { Ohne, Zahl, Anderer };

    const TLexItem* item_ = nullptr;
    const TLexZeitformat* zeitformat_ = nullptr;  // where the item's format is a date or time
    const TCodeverzeichnis* codes_ = nullptr;     // where its values are codes of a listed set
    TTyp typ_ = TTyp::Ohne;
    bool grenzen_ = false;  // the item has a minimum or a maximum
    std::int32_t nachkomma_ = 0;
};
