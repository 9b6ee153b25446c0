// The ADED data dictionary (ISO 11788), read from its ADIS file: names and
// definitions of entities and items and the meanings of codes, looked up by number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Hashes std::string and std::string_view alike, so that lookups by a view
// allocate nothing.
struct TTextHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
template <class T>
using TTextMap = std::unordered_map<std::string, T, TTextHash, std::equal_to<>>;

// All texts are Windows-1252 bytes as in the file, trimmed; no value is empty.
// Sprache is the language of the row the texts came from ("deu", "eng", ...).
struct TLexEntitaet {
    std::string Name;
    std::string Beschreibung;
    std::string Sprache;
};

struct TLexCode {
    std::string Bedeutung;
    std::string Sprache;
};

// The codes of one code set, keyed by the trimmed code.
using TCodeverzeichnis = TTextMap<TLexCode>;

struct TLexItem {
    std::string Name;
    std::string Beschreibung;
    std::string Sprache;
    std::string Typ;  // "N" numeric, "AN" text; empty where the dictionary has no definition
    std::int32_t Laenge = 0;
    std::int32_t Nachkomma = 0;
    std::string Format;  // unit or format: "kg", "CCYYMMDD", "hhmmss", ...
    std::string Minimum;
    std::string Maximum;
    bool HatCodes = false;                    // its values are codes of a code set
    std::string Codeverzeichnis;              // number of that set, normalised; may be empty
    const TCodeverzeichnis* Codes = nullptr;  // that set, where the dictionary has it
};

// An item as part of an entity.
struct TLexZuordnung {
    bool Pflicht = false;  // "MAN"; otherwise optional
    std::int32_t Reihenfolge = 0;
};

// A number (entity, item, code set) as the dictionary's keys hold it: trimmed,
// without leading zeros, so that "00800105" and "800105" meet.
[[nodiscard]] std::string_view LexNummer(std::string_view nummer);

class TLexikon {
  public:
    TLexikon() = default;
    // Reads the dictionary file; raises EInOutError where it cannot be read and
    // EKeinLexikon where it holds none of the entities that name things.
    TLexikon(const std::string& pfad, TFileLayer& dateien);
    // Items point into the code sets: moving keeps them, copying would not.
    TLexikon(TLexikon&&) noexcept = default;
    TLexikon& operator=(TLexikon&&) noexcept = default;
    TLexikon(const TLexikon&) = delete;
    TLexikon& operator=(const TLexikon&) = delete;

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

    [[nodiscard]] std::size_t AnzahlEntitaeten() const { return entitaeten_.size(); }
    [[nodiscard]] std::size_t AnzahlItems() const { return items_.size(); }

  private:
    class TLader;

    TTextMap<TLexEntitaet> entitaeten_;
    TTextMap<TLexItem> items_;
    TTextMap<TTextMap<TLexZuordnung>> zuordnungen_;
    TTextMap<TCodeverzeichnis> codes_;
};
