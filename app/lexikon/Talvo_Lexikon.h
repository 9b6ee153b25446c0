// The ADED data dictionary (ISO 11788), read from its ADIS file: names and
// definitions of entities and items and the meanings of codes, looked up by number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Zeichensatz.h"

class TFileLayer;

// A readable file that holds no dictionary; its message names the file.
class EKeinLexikon : public std::runtime_error {
  public:
    explicit EKeinLexikon(const std::string& pfad);
};

// All texts are the bytes of the file (in the dictionary's character set, see
// TLexikon::Zeichensatz), trimmed; no value is empty. They view the
// dictionary's own storage and live as long as it does. Name and description
// each come from the best row that has one: in the language the dictionary
// was read for (LexikonSprache), else German, then English, then the first
// other language; Sprache is the language of the name's row ("deu",
// "eng", ...), or of the description's where there is no name.
struct TLexEntitaet {
    std::string_view Name;
    std::string_view Beschreibung;
    std::string_view Sprache;
    std::string_view SpracheBeschreibung;  // the language of the description's row
};

struct TLexCode {
    std::string_view Bedeutung;
    std::string_view Sprache;
};

// The codes of one code set, keyed by the trimmed code.
using TCodeverzeichnis = std::pmr::unordered_map<std::string_view, TLexCode>;

// The parts of a date or time, as a format names them.
enum class TZeitTeil : std::uint8_t { Jahr, Monat, Tag, Stunde, Minute, Sekunde };

// A date or time format ("CCYYMMDD", "TTMMJJJJ", "jjjjmm", "hhmmss",
// "ccyymmddhhmmss"): its parts in the order of the file, each with its digits.
// German and English writers spell the same pattern with different letters, in
// either case: year C, Y or J, month M, day D or T, hour H, minute M, second
// S. "MM" is the month in a date and the minute after an hour (or before
// seconds). A format of other letters, of a single part other than a
// four-digit year, or of parts with other lengths than two digits (a year two
// or four) is a unit: "mm", "h", "t", "kg".
struct TLexZeitformat {
    struct TTeil {
        TZeitTeil Art = TZeitTeil::Jahr;
        std::uint8_t Stellen = 0;
    };
    std::array<TTeil, 6> Teile{};
    std::uint8_t Anzahl = 0;  // of Teile; 0 where the format is no date or time
    std::uint8_t Laenge = 0;  // the characters of a value: all parts together
    std::uint8_t Maske = 0;   // bit 1 << TZeitTeil for each part it has

    [[nodiscard]] bool Leer() const { return Anzahl == 0; }
    [[nodiscard]] bool Hat(TZeitTeil teil) const {
        return (Maske >> static_cast<unsigned>(teil) & 1U) != 0;
    }
    // A year, month or day; an hour, minute or second.
    [[nodiscard]] bool HatDatum() const { return (Maske & 0b000111U) != 0; }
    [[nodiscard]] bool HatZeit() const { return (Maske & 0b111000U) != 0; }
};

// The format as a date or time, empty (Leer) where it is none.
[[nodiscard]] TLexZeitformat LexZeitformat(std::string_view format);

// A minimum or maximum as dictionaries write it: a sign, digits and a decimal
// comma or point ("-999,99", "+5", "0.5"); nothing for anything else.
[[nodiscard]] std::optional<double> LexGrenze(std::string_view text);

struct TLexItem {
    std::string_view Name;
    std::string_view Beschreibung;
    std::string_view Sprache;
    std::string_view SpracheBeschreibung;
    std::string_view Typ;  // "N" numeric, "AN" text; empty where the dictionary has no definition
    std::int32_t Laenge = 0;
    std::int32_t Nachkomma = 0;
    std::string_view Format;    // unit or format as written: "kg", "CCYYMMDD", "hhmmss", ...
    TLexZeitformat Zeitformat;  // Format as a date or time, where it is one
    std::string_view Minimum;   // as written
    std::string_view Maximum;
    std::optional<double> MinimumWert;  // Minimum read as a number, where it is one
    std::optional<double> MaximumWert;
    // Its values are codes of a code set: "J", "T", "Y", "1" (or JA, YES,
    // TRUE) in any case say so; "N", "F", "0" (or NEIN, NO, FALSE) say not;
    // any other flag (blank, "?") leaves it to the code set number. A set
    // numbered 0 is none.
    bool HatCodes = false;
    std::optional<std::uint64_t> Codeverzeichnis;     // the number of that set, where given
    const TCodeverzeichnis* Codes = nullptr;          // that set, where the dictionary lists it
    TZeichensatz Zeichensatz = TZeichensatz::Cp1252;  // of the dictionary, for its texts
};

// How an item belongs to an entity, read from the words dictionaries use
// for it in any case: MAN or M mandatory, KEY or K a key (mandatory too),
// OPT or O optional, C, CON or DEP conditional; anything else is Unbekannt.
enum class TMitgliedschaft : std::uint8_t { Pflicht, Schluessel, Optional, Bedingt, Unbekannt };

// An item as part of an entity.
struct TLexZuordnung {
    TMitgliedschaft Art = TMitgliedschaft::Unbekannt;
    std::string_view Text;  // the membership as written, trimmed; may be empty
    std::int32_t Reihenfolge = 0;

    // Mandatory, a key item or not.
    [[nodiscard]] bool Pflicht() const {
        return Art == TMitgliedschaft::Pflicht || Art == TMitgliedschaft::Schluessel;
    }
};

// An item of an entity, as the entity's list of members gives it.
struct TLexMitglied {
    std::uint64_t Item = 0;
    const TLexZuordnung* Zuordnung = nullptr;  // never null
};

// A number (entity, item, code set) as the dictionary compares it, so that
// "00800105", "800105" and " 800105 " meet; nothing where the text, trimmed,
// is not a number of digits only.
[[nodiscard]] std::optional<std::uint64_t> LexNummer(std::string_view nummer);

// The language of the programs' texts as data dictionaries name it: "deu"
// in German, "eng" in English.
[[nodiscard]] std::string LexikonSprache();

class TLexikon {
  public:
    // An empty dictionary.
    TLexikon();
    // Reads the dictionary file; raises EInOutError where it cannot be read and
    // EKeinLexikon where it holds none of the entities that name things. A file
    // without dictionary rows when CR ends its lines, but with LF line ends, is
    // read again with LF ending lines. Names and meanings in the language
    // sprache (as the dictionary writes it: "eng") come first.
    TLexikon(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile = false,
             const std::string& sprache = LexikonSprache());
    ~TLexikon();
    TLexikon(TLexikon&&) noexcept;
    TLexikon& operator=(TLexikon&&) noexcept;

    // Lookups by number in any spelling ("800105", "00800105", " 800105 "),
    // without allocating; nullptr where the dictionary does not have it.
    [[nodiscard]] const TLexEntitaet* Entitaet(std::string_view nummer) const;
    [[nodiscard]] const TLexItem* Item(std::string_view nummer) const;
    [[nodiscard]] const TLexZuordnung* Zuordnung(std::string_view entitaet,
                                                 std::string_view item) const;
    // The items of an entity by their order (then number); empty where the
    // dictionary lists none for it.
    [[nodiscard]] std::span<const TLexMitglied> Mitglieder(std::string_view entitaet) const;
    [[nodiscard]] const TCodeverzeichnis* Codes(std::string_view codeverzeichnis) const;
    // The code is compared trimmed.
    [[nodiscard]] const TLexCode* Code(std::string_view codeverzeichnis,
                                       std::string_view code) const;

    // The character set of the dictionary's file, decided while it was read;
    // its texts are in it.
    [[nodiscard]] TZeichensatz Zeichensatz() const;
    // The dictionary's own version: item 900009 of the first value line of its
    // header entity 990001, trimmed, in its character set; empty where it has none.
    [[nodiscard]] std::string_view Version() const;

    [[nodiscard]] std::size_t AnzahlEntitaeten() const;
    [[nodiscard]] std::size_t AnzahlItems() const;

  private:
    class TLader;
    struct TDaten;

    // Texts and items point into the data: it moves as a whole, by its pointer.
    std::unique_ptr<TDaten> d_;
};
