// A value line cut into its fields by one rule: by bytes, or by characters
// where a UTF-8 writer padded it in characters. The reader, the model, the
// check and every cell's text cut lines this one way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Zeichensatz.h"

struct TAnzeigeObj;

// Bytes of a value line to read for a definition whose fields end before
// column next (8 + their lengths + 1): enough for a line of next - 1
// characters of up to four bytes each, one more to tell a longer one.
[[nodiscard]] constexpr std::size_t ZeilenBedarf(std::int64_t next) {
    return next > 1 ? 4 * static_cast<std::size_t>(next - 1) + 1 : next > 0 ? 1 : 0;
}

// Whether a value line's fields are counted in characters. Writers of UTF-8
// pad text either by bytes (PHP's str_pad) or by characters (Python's
// str.ljust); the line says which: a line of exactly 8 + the field lengths
// bytes is cut by bytes; one that is longer in bytes but exactly that long
// in characters is cut by characters. Any other line, too short or too long
// in both counts, stays cut by bytes. Only UTF-8 has characters of several
// bytes, and only a line longer in bytes than its definition is counted at all.
[[nodiscard]] bool InZeichenGezaehlt(std::string_view zeile, std::int64_t next,
                                     TZeichensatz zeichensatz);

// Characters of UTF-8 bytes: every byte that does not continue a sequence.
[[nodiscard]] std::size_t Utf8Zeichen(std::string_view bytes);

// A value line as its fields are cut from it, by the rule above: the one way
// a cell is cut out of its line. Cheap to make; walking its fields in order
// costs one pass over a line counted in characters.
class TWertzeile {
  public:
    TWertzeile() = default;
    // zeile: as read, up to ZeilenBedarf(next) bytes.
    TWertzeile(std::string_view zeile, std::int64_t next, TZeichensatz zeichensatz);
    // A line whose count was decided before (by the constructor above), as
    // it was kept then.
    TWertzeile(std::string_view zeile, bool inZeichen) : zeile_(zeile), inZeichen_(inZeichen) {}

    // The line's bytes up to its definition's length and one more (in
    // characters where it is counted in them).
    [[nodiscard]] std::string_view Bytes() const { return zeile_; }
    [[nodiscard]] bool Empty() const { return zeile_.empty(); }
    [[nodiscard]] bool InZeichen() const { return inZeichen_; }
    // The bytes of n columns from column von (from 1), as CopyText: fewer or
    // none where the line ends early. Columns are characters where the line
    // is counted in them, else bytes.
    [[nodiscard]] std::string_view Teil(std::int64_t von, std::int64_t n) const;
    // The byte (from 0) where column spalte (from 1) starts; the line's size
    // past its end.
    [[nodiscard]] std::size_t ByteVon(std::int64_t spalte) const;

  private:
    std::string_view zeile_;
    bool inZeichen_ = false;
    // Where the last column looked for starts, so that fields in order are
    // found in one pass.
    mutable std::int64_t spalte_ = 1;
    mutable std::size_t byte_ = 0;
};

// The field's bytes in a value line, fewer or none where the line is short.
[[nodiscard]] std::string_view FeldBytes(const TWertzeile& zeile, const TAnzeigeObj& feld);
