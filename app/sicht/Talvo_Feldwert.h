// One field value as sorting and statistics need it: what kind of value it is
// and, for numbers, dates and numeric codes, a number that orders it. The
// kind follows the rule of values as meant (TWertRegel): blanks, "?" and "|"
// are no value, the dictionary's format makes a date, its code set a code, its
// type or the field's decimals a number.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Lexikon.h"

struct TAnzeigeObj;

// In the order a sort puts them: values of the field's kind first, then
// values that do not fit it, then the empty ones.
enum class TFeldwertArt : std::uint8_t {
    Zahl,       // a number: Zahl and Schluessel hold it
    Datum,      // a valid date, time or both: Zahl is the day, Schluessel the second
    Code,       // a code of the item's code set; a numeric code has Zahl and Schluessel too
    Text,       // anything else, also a value that does not fit its item (Grund says why)
    Leer,       // blanks only
    Fehlend,    // "?": no value
    Unbekannt,  // "|": the sender does not know the value
};

// The rank a sort gives the kind: 0 for a number, date or code, 1 for text,
// then blank, "?" and "|".
[[nodiscard]] constexpr int Rang(TFeldwertArt art) {
    return art <= TFeldwertArt::Code ? 0 : static_cast<int>(art) - 2;
}

struct TFeldwert {
    TFeldwertArt Art = TFeldwertArt::Leer;
    TWertFehler Grund = TWertFehler::Keiner;  // out of the dictionary's range, no number, ...
    // Number: its value with the field's decimals. Date: days since
    // 1970-01-01, the time of day as a fraction (a time alone: the fraction).
    double Zahl = 0;
    // Number: its digits as an integer, the decimals not shifted ("-12,34" with
    // two decimals is -1234), exact where Exakt. Date: seconds since
    // 1970-01-01 00:00. Within one field both order exactly as the values.
    std::int64_t Schluessel = 0;
    bool Numerisch = false;  // Zahl and Schluessel hold the value
    bool Exakt = false;      // Schluessel is exact (at most 18 digits); else order by Zahl
    // The value without the blanks that pad it; for a code its code. Points
    // into the bytes given to Lies.
    std::string_view Text;
    const TLexCode* Eintrag = nullptr;  // a code's entry with its meaning, where it has one
};

// The date or time format a field of this length holds where nothing names
// one: 8 CCYYMMDD, 6 YYMMDD, 12 CCYYMMDDhhmm, 14 CCYYMMDDhhmmss, 10 YYMMDDhhmm;
// empty (Leer) for any other length.
[[nodiscard]] TLexZeitformat ZeitformatNachLaenge(std::int32_t laenge);

// The rule for the values of one field, set up once. Copies share what they
// set up and may be used on several threads at once.
class TFeldwertRegel {
  public:
    // feld: the field's definition (its decimals and length); item: the
    // dictionary's entry for it or nullptr. A date comes from the item's
    // format; an item of type "D" or "DT" without one, or datumNachLaenge
    // where no item says what the field is, takes the format by the
    // field's length (ZeitformatNachLaenge).
    TFeldwertRegel(const TAnzeigeObj& feld, const TLexItem* item, bool datumNachLaenge = false);
    TFeldwertRegel() = default;  // every value as text, or a number where it is one

    // roh: the field's bytes as cut from the value line. The result points
    // into roh (Text) and the dictionary (Eintrag).
    [[nodiscard]] TFeldwert Lies(std::string_view roh) const;

    // What the field holds where a value fits it: Zahl, Datum, Code or Text;
    // Text also where each value decides (no item and no decimals: a value
    // of digits is a number, any other text).
    [[nodiscard]] TFeldwertArt Art() const { return art_; }
    // The date or time format that applies; empty where the field holds none.
    [[nodiscard]] const TLexZeitformat& Zeitformat() const { return zeitformat_; }
    [[nodiscard]] std::int32_t Nachkomma() const { return nachkomma_; }

  private:
    std::shared_ptr<const TLexItem> eigenes_;  // an item made for a format by length
    TWertRegel regel_;
    TLexZeitformat zeitformat_{};
    TFeldwertArt art_ = TFeldwertArt::Text;
    std::int32_t nachkomma_ = 0;
    bool jedeZahl_ = true;  // a value of digits is a number, whatever the type says
};

// A value as a user types it for the field, as TFeldwert::Zahl: a number with
// a decimal comma or point ("12,5", "-3", "1.234,5"; where the reader writes
// a decimal point, AnzeigeSitte, "1,234.5"); in a date field a date
// ("05.11.2013", "5.11.13", "2013-11-05", "20131105"; in the reader's order
// and separator as the grid shows it, "11/05/2013"), with a time after it
// ("05.11.2013 12:30") where the field has one, or a time alone ("12:30") in a
// field of times. bis: a date without a time means the end of its day. None
// where the text is no such value.
[[nodiscard]] std::optional<double> EingabeZahl(const TFeldwertRegel& regel, std::string_view text,
                                                bool bis = false);
