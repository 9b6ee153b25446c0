#include "Talvo_Wertzeile.h"

#include <algorithm>

#include "Talvo_Leser.h"
#include "TextRoutines.h"

namespace {

inline bool Folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8Zeichen(std::string_view bytes) {
    return static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return !Folgebyte(c); }));
}

bool InZeichenGezaehlt(std::string_view zeile, std::int64_t next, TZeichensatz zeichensatz) {
    // The plain case first: a line that fits in bytes, or any line of a file
    // in a set of one byte per character, costs a comparison.
    if (zeichensatz != TZeichensatz::Utf8 || next < 9) return false;
    const auto soll = static_cast<std::size_t>(next - 1);
    if (zeile.size() <= soll || zeile.size() > 4 * soll) return false;
    return Utf8Zeichen(zeile) == soll;
}

TWertzeile::TWertzeile(std::string_view zeile, std::int64_t next, TZeichensatz zeichensatz)
    : zeile_(zeile), inZeichen_(InZeichenGezaehlt(zeile, next, zeichensatz)) {
    // Cut by bytes, a line keeps what it always kept: its first next bytes.
    const auto n = static_cast<std::size_t>(next > 0 ? next : 0);
    if (!inZeichen_ && zeile_.size() > n) zeile_ = zeile_.substr(0, n);
}

std::size_t TWertzeile::ByteVon(std::int64_t spalte) const {
    if (spalte < 1) spalte = 1;
    if (!inZeichen_) return std::min(static_cast<std::size_t>(spalte - 1), zeile_.size());
    if (spalte < spalte_) {
        spalte_ = 1;
        byte_ = 0;
    }
    // Past the character at byte_ and its continuation bytes, one column a step.
    while (spalte_ < spalte && byte_ < zeile_.size()) {
        ++byte_;
        while (byte_ < zeile_.size() && Folgebyte(zeile_[byte_])) ++byte_;
        ++spalte_;
    }
    return byte_;
}

std::string_view TWertzeile::Teil(std::int64_t von, std::int64_t n) const {
    if (!inZeichen_) return CopyText(zeile_, von, n);
    if (n <= 0) return {};
    if (von < 1) von = 1;
    const std::size_t a = ByteVon(von);
    const std::size_t b = ByteVon(von + n);
    return zeile_.substr(a, b - a);
}

std::string_view FeldBytes(const TWertzeile& zeile, const TAnzeigeObj& feld) {
    return zeile.Teil(feld.Position, feld.Laenge);
}
