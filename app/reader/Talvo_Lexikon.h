// The ADED data dictionary (ISO 11788), read from its ADIS file: names and
// definitions of entities and items and the meanings of codes, looked up by number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

class TFileLayer;

// A readable file that holds no dictionary; its message names the file.
class EKeinLexikon : public std::runtime_error {
  public:
    explicit EKeinLexikon(const std::string& pfad);
};

// All texts are Windows-1252 bytes as in the file, trimmed; no value is empty.
// They view the dictionary's own storage and live as long as it does. Sprache
// is the language of the row the texts came from ("deu", "eng", ...).
struct TLexEntitaet {
    std::string_view Name;
    std::string_view Beschreibung;
    std::string_view Sprache;
};

struct TLexCode {
    std::string_view Bedeutung;
    std::string_view Sprache;
};

// The codes of one code set, keyed by the trimmed code.
using TCodeverzeichnis = std::pmr::unordered_map<std::string_view, TLexCode>;

struct TLexItem {
    std::string_view Name;
    std::string_view Beschreibung;
    std::string_view Sprache;
    std::string_view Typ;  // "N" numeric, "AN" text; empty where the dictionary has no definition
    std::int32_t Laenge = 0;
    std::int32_t Nachkomma = 0;
    std::string_view Format;  // unit or format: "kg", "CCYYMMDD", "hhmmss", ...
    std::string_view Minimum;
    std::string_view Maximum;
    bool HatCodes = false;                         // its values are codes of a code set
    std::optional<std::uint64_t> Codeverzeichnis;  // the number of that set, where given
    const TCodeverzeichnis* Codes = nullptr;       // that set, where the dictionary has it
};

// An item as part of an entity.
struct TLexZuordnung {
    bool Pflicht = false;  // "MAN"; otherwise optional
    std::int32_t Reihenfolge = 0;
};

// A number (entity, item, code set) as the dictionary compares it, so that
// "00800105", "800105" and " 800105 " meet; nothing where the text, trimmed,
// is not a number of digits only.
[[nodiscard]] std::optional<std::uint64_t> LexNummer(std::string_view nummer);

class TLexikon {
  public:
    // An empty dictionary.
    TLexikon();
    // Reads the dictionary file; raises EInOutError where it cannot be read and
    // EKeinLexikon where it holds none of the entities that name things. A file
    // without dictionary rows when CR ends its lines, but with LF line ends, is
    // read again with LF ending lines.
    TLexikon(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile = false);
    ~TLexikon();
    TLexikon(TLexikon&&) noexcept;
    TLexikon& operator=(TLexikon&&) noexcept;

    // Lookups by number in any spelling ("800105", "00800105", " 800105 "),
    // without allocating; nullptr where the dictionary does not have it.
    [[nodiscard]] const TLexEntitaet* Entitaet(std::string_view nummer) const;
    [[nodiscard]] const TLexItem* Item(std::string_view nummer) const;
    [[nodiscard]] const TLexZuordnung* Zuordnung(std::string_view entitaet,
                                                 std::string_view item) const;
    [[nodiscard]] const TCodeverzeichnis* Codes(std::string_view codeverzeichnis) const;
    // The code is compared trimmed.
    [[nodiscard]] const TLexCode* Code(std::string_view codeverzeichnis,
                                       std::string_view code) const;

    [[nodiscard]] std::size_t AnzahlEntitaeten() const;
    [[nodiscard]] std::size_t AnzahlItems() const;

  private:
    class TLader;
    struct TDaten;

    // Texts and items point into the data: it moves as a whole, by its pointer.
    std::unique_ptr<TDaten> d_;
};
