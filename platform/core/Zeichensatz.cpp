/*
 * Recognises, names and converts the character sets a text may be in. Bytes pass through
 * TZeichensatzPruefung, which decides between UTF-8 and Windows-1252 and keeps its state between
 * calls. Decoding and encoding then branch three ways: Windows-1252 mostly has routines of its
 * own, UTF-8 is worked out sequence by sequence, and the other single-byte sets go through tables.
 * Those tables are built through iconv for all sets together, at the first call that needs one,
 * and stay unchanged until the program ends. Umkodieren joins both directions, taking each
 * character outside ASCII through its code point.
 */
#include "Zeichensatz.h"

#include <iconv.h>

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "Cp1252.h"
#include "Uebersetzt.h"

namespace {

struct TSatzInfo {
    TZeichensatz satz;
    const char* name;   // as shown
    const char* iconv;  // as the system's iconv knows it
    // Other names users write; compared without regard to case, as the name.
    std::array<const char*, 6> andere;
};

// Windows-1252 has to stay first: Info falls back to the first entry for a value it does not find.
// Names are tried in this order, and nullptr fills the unused places.
constexpr TSatzInfo kSaetze[] = {
    {TZeichensatz::Cp1252,
     "Windows-1252",
     "CP1252",
     {"cp1252", "windows1252", "win1252", "cp-1252", nullptr, nullptr}},
    {TZeichensatz::Utf8, "UTF-8", "UTF-8", {"utf8", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {TZeichensatz::Cp1250,
     "Windows-1250",
     "CP1250",
     {"cp1250", "windows1250", "win1250", "cp-1250", nullptr, nullptr}},
    {TZeichensatz::Latin1,
     "ISO-8859-1",
     "ISO-8859-1",
     {"iso8859-1", "iso_8859-1", "iso88591", "latin1", "latin-1", "l1"}},
    {TZeichensatz::Latin2,
     "ISO-8859-2",
     "ISO-8859-2",
     {"iso8859-2", "iso_8859-2", "iso88592", "latin2", "latin-2", "l2"}},
    {TZeichensatz::Latin9,
     "ISO-8859-15",
     "ISO-8859-15",
     {"iso8859-15", "iso_8859-15", "iso885915", "latin9", "latin-9", "l9"}},
};

const TSatzInfo& Info(TZeichensatz zeichensatz) {
    for (const TSatzInfo& info : kSaetze)
        if (info.satz == zeichensatz) return info;
    return kSaetze[0];
}

// Folds A to Z alone, whatever the locale. The sizes are compared first because std::equal reads
// as many characters of b as a has.
bool GleichOhneFall(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto klein = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
               };
               return klein(x) == klein(y);
           });
}

// What a single-byte set needs, worked out once from its byte table.
struct TEinByteSatz {
    // Indexed by the byte; U+FFFD where the set has no character for it.
    char16_t zeichen[256] = {};
    // Whether the set defines the byte. This is not the same as having a character: Windows-1252's
    // undefined bytes have one in zeichen and are still false here.
    bool belegt[256] = {};
    // The characters of the bytes from 0x80 on with their bytes, sorted by
    // character: encoding looks them up by halving.
    std::array<std::pair<char16_t, unsigned char>, 128> rueck{};
    std::size_t rueckAnzahl = 0;
    // The byte of the lower-case letter in the same set, or the byte itself where there is no such
    // letter.
    unsigned char faltung[256] = {};

    explicit TEinByteSatz(TZeichensatz satz) {
        // The order matters: rueck is filled from zeichen, and the folding below calls Byte, which
        // needs rueck complete and sorted.
        Fuelle(satz);
        // Windows-1252's control characters in its undefined bytes go back
        // to those bytes, as they always have.
        for (int b = 0x80; b < 256; ++b)
            if (zeichen[b] != 0xFFFD)
                rueck[rueckAnzahl++] = {zeichen[b], static_cast<unsigned char>(b)};
        // Sorts the filled part alone; the zero pairs behind it would otherwise move to the front
        // and push real entries past rueckAnzahl.
        std::sort(rueck.begin(), rueck.begin() + static_cast<std::ptrdiff_t>(rueckAnzahl));
        for (int b = 0; b < 256; ++b) {
            faltung[b] = static_cast<unsigned char>(b);
            if (!belegt[b]) continue;
            const char16_t klein = QChar::toLower(zeichen[b]);
            // Byte gives -1 where the set lacks the lower-case letter, and the byte then folds to
            // itself. In ISO-8859-1, 0xC4 is U+00C4, its lower case U+00E4, so faltung[0xC4]
            // becomes 0xE4.
            const int k = klein == zeichen[b] ? -1 : Byte(klein);
            if (k >= 0) faltung[b] = static_cast<unsigned char>(k);
        }
    }

    // The byte for a character, -1 where the set has none.
    [[nodiscard]] int Byte(char32_t c) const {
        if (c < 0x80) return static_cast<int>(c);
        // Without this the cast below would cut the value down and find a wrong character: 0x120AC
        // would be taken for 0x20AC, the euro sign.
        if (c > 0xFFFF) return -1;
        const auto ende = rueck.begin() + static_cast<std::ptrdiff_t>(rueckAnzahl);
        // Paired with byte 0, the key sorts before any real entry of the same character, as those
        // have bytes from 0x80 on. lower_bound therefore stops at the first such entry, or at a
        // greater character if there is none.
        const std::pair<char16_t, unsigned char> gesucht{static_cast<char16_t>(c), 0};
        const auto it = std::lower_bound(rueck.begin(), ende, gesucht);
        return it != ende && it->first == c ? it->second : -1;
    }

  private:
    // Byte by byte through iconv; where the system has no converter for the
    // set, its ASCII half is still right and the rest shows as U+FFFD.
    void Fuelle(TZeichensatz satz) {
        for (int b = 0; b < 0x80; ++b) zeichen[b] = char16_t(b), belegt[b] = true;
        for (int b = 0x80; b < 256; ++b) zeichen[b] = 0xFFFD;
        // The byte order is named so that iconv writes no byte order mark, which would upset the
        // count of four bytes below.
        const iconv_t cd = iconv_open("UTF-32LE", Info(satz).iconv);
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0x80; b < 256; ++b) {
                char ein = static_cast<char>(b);
                unsigned char aus[8] = {};
                char* ep = &ein;
                char* ap = reinterpret_cast<char*>(aus);
                std::size_t en = 1, an = sizeof aus;
                // Back to the initial state, so that a byte that failed does not affect the next
                // one.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Of the eight bytes in aus, exactly four must be used: one code point. A byte
                // that fails or gives more keeps U+FFFD and stays undefined.
                if (iconv(cd, &ep, &en, &ap, &an) == static_cast<std::size_t>(-1) || an != 4)
                    continue;
                // Lowest byte first: AC 20 00 00 becomes 0x20AC.
                const char32_t c = aus[0] | aus[1] << 8 | aus[2] << 16 | char32_t(aus[3]) << 24;
                if (c > 0xFFFF || c == 0xFFFD) continue;
                zeichen[b] = static_cast<char16_t>(c);
                belegt[b] = true;
            }
            iconv_close(cd);
        }
        // Windows-1252 keeps its five undefined bytes as the control
        // characters of the same number, as its own table has them; and that
        // table stands in where the system lacks the converter.
        if (satz != TZeichensatz::Cp1252) return;
        for (int b = 0x80; b < 256; ++b) {
            if (belegt[b]) continue;
            zeichen[b] = Cp1252Char(static_cast<unsigned char>(b));
            // From 0xA0 on, character and byte have the same number and are defined. Below that,
            // equal numbers mean a control character standing in: 0x81 as U+0081 stays undefined,
            // while 0x80 as U+20AC counts.
            belegt[b] = b >= 0xA0 || zeichen[b] != b;
        }
    }
};

// The set's value is the index, so the entries have to follow the order of the enumeration; the
// assertion checks no more than that Latin9 comes last. UTF-8 has no byte table, but its number
// takes a slot, which a second Windows-1252 table fills.
const TEinByteSatz& Satz(TZeichensatz zeichensatz) {
    static const std::array<TEinByteSatz, kZeichensatzAnzahl> saetze = [] {
        return std::array<TEinByteSatz, kZeichensatzAnzahl>{
            TEinByteSatz(TZeichensatz::Cp1252), TEinByteSatz(TZeichensatz::Cp1252),
            TEinByteSatz(TZeichensatz::Cp1250), TEinByteSatz(TZeichensatz::Latin1),
            TEinByteSatz(TZeichensatz::Latin2), TEinByteSatz(TZeichensatz::Latin9)};
    }();
    static_assert(static_cast<int>(TZeichensatz::Latin9) + 1 == kZeichensatzAnzahl);
    return saetze[static_cast<std::size_t>(zeichensatz)];
}

}  // namespace

const char* ZeichensatzName(TZeichensatz zeichensatz) { return Info(zeichensatz).name; }

std::optional<TZeichensatz> ZeichensatzZuName(std::string_view name) {
    for (const TSatzInfo& info : kSaetze) {
        if (GleichOhneFall(name, info.name)) return info.satz;
        for (const char* anderer : info.andere)
            if (anderer && GleichOhneFall(name, anderer)) return info.satz;
    }
    return std::nullopt;
}

// "auto" clears the choice and counts as valid. An unknown name returns false and leaves gewaehlt
// as it was.
bool ZeichensatzOption(std::string_view wert, std::optional<TZeichensatz>& gewaehlt) {
    if (GleichOhneFall(wert, "auto")) {
        gewaehlt.reset();
        return true;
    }
    const std::optional<TZeichensatz> satz = ZeichensatzZuName(wert);
    if (satz) gewaehlt = satz;
    return satz.has_value();
}

std::string ZeichensatzOptionFehler() {
    std::string text = Uebersetzt("Zeichensatz", "--zeichensatz braucht auto");
    for (std::size_t i = 0; i < kZeichensatzAnzahl; ++i) {
        // A comma goes before each name but the last, which gets the word for "or". The names are
        // shown in lower case, which ZeichensatzZuName accepts as well.
        text +=
            i + 1 < kZeichensatzAnzahl ? std::string(", ") : Uebersetzt("Zeichensatz", " oder ");
        for (const char* c = ZeichensatzName(kZeichensaetze[i]); *c; ++c)
            text += *c >= 'A' && *c <= 'Z' ? static_cast<char>(*c + 0x20) : *c;
    }
    return text;
}

// Points into the static tables: 256 entries that stay valid and are not the caller's to free.
const char16_t* ZeichenTabelle(TZeichensatz zeichensatz) { return Satz(zeichensatz).zeichen; }

// For UTF-8 a single byte says nothing, so each one passes; whether a sequence is valid is decided
// where it is decoded.
bool Belegt(unsigned char byte, TZeichensatz zeichensatz) {
    return zeichensatz == TZeichensatz::Utf8 || Satz(zeichensatz).belegt[byte];
}

// Meant for the single-byte sets: asked for UTF-8, it answers from the Windows-1252 table in that
// slot.
int ByteVon(char32_t zeichen, TZeichensatz zeichensatz) { return Satz(zeichensatz).Byte(zeichen); }

const unsigned char* Faltung(TZeichensatz zeichensatz) {
    return zeichensatz == TZeichensatz::Cp1252 ? Cp1252Faltung() : Satz(zeichensatz).faltung;
}

// offen_ counts the continuation bytes still due, von_ and bis_ bound the next one. All three
// outlive the call, so a sequence may be split: E2 at the end of one block sets offen_ to 2, and
// 82 AC at the start of the next brings it to 0. Once a byte is invalid, later calls do nothing.
void TZeichensatzPruefung::Weiter(std::string_view bytes) {
    if (ungueltig_) return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const ende = p + bytes.size();
    while (p < ende) {
        if (offen_ == 0) {
            // Eight ASCII bytes at a time.
            std::uint64_t acht;
            // Tried only between sequences, since an ASCII byte inside one is an error. memcpy
            // allows any alignment of p.
            while (ende - p >= 8 && (std::memcpy(&acht, p, 8), (acht & 0x8080808080808080ULL) == 0))
                p += 8;
            if (p == ende) break;
            const unsigned char b = *p++;
            if (b < 0x80) continue;
            von_ = 0x80, bis_ = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                offen_ = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                offen_ = 2;
                if (b == 0xE0) von_ = 0xA0;  // no overlong forms
                if (b == 0xED) bis_ = 0x9F;  // no surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                offen_ = 3;
                if (b == 0xF0) von_ = 0x90;
                if (b == 0xF4) bis_ = 0x8F;  // nothing past U+10FFFF
            } else {
                // 0x80 to 0xC1 and 0xF5 to 0xFF start no valid sequence.
                ungueltig_ = true;
                return;
            }
            // Set at the first byte already, before the rest has come; that is why Ergebnis also
            // asks for offen_ == 0.
            mehrByte_ = true;
            continue;
        }
        const unsigned char b = *p++;
        if (b < von_ || b > bis_) {
            ungueltig_ = true;
            return;
        }
        // The narrower ranges hold for the second byte of a sequence alone.
        von_ = 0x80, bis_ = 0xBF;
        --offen_;
    }
}

// Pure ASCII counts as Windows-1252, and so does text that breaks off inside a sequence. The
// answer can change as bytes come: after C3 it is Windows-1252, after C3 A4 UTF-8.
TZeichensatz TZeichensatzPruefung::Ergebnis() const {
    return !ungueltig_ && offen_ == 0 && mehrByte_ ? TZeichensatz::Utf8 : TZeichensatz::Cp1252;
}

TZeichensatz ZeichensatzVon(std::string_view bytes) {
    TZeichensatzPruefung pruefung;
    pruefung.Weiter(bytes);
    return pruefung.Ergebnis();
}

namespace {

// The code point of the UTF-8 sequence at bytes[i], moving i past it; -1 and
// one byte on where the bytes there are no valid sequence.
char32_t NaechstesZeichen(std::string_view bytes, std::size_t& i, bool& gueltig) {
    // i must lie inside bytes. Where gueltig becomes false the result is U+FFFD; the flag tells
    // this from a U+FFFD that really stands in the text.
    const auto b = static_cast<unsigned char>(bytes[i]);
    gueltig = true;
    if (b < 0x80) {
        ++i;
        return b;
    }
    int n = 0;
    char32_t c = 0;
    unsigned char von = 0x80, bis = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 1, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 2, c = b & 0x0F;
        if (b == 0xE0) von = 0xA0;
        if (b == 0xED) bis = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 3, c = b & 0x07;
        if (b == 0xF0) von = 0x90;
        if (b == 0xF4) bis = 0x8F;
    }
    // n is 0 for a byte that cannot start a sequence; the other test finds one cut off by the end.
    // With E2 82 as the last two bytes, i + 2 reaches the size, and each of the two gives its own
    // U+FFFD.
    if (n == 0 || i + static_cast<std::size_t>(n) >= bytes.size()) {
        gueltig = false;
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        const auto f = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        if (f < von || f > bis) {
            gueltig = false;
            // Steps over the first byte alone, so that whatever broke the sequence is read afresh:
            // E2 41 gives U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        von = 0x80, bis = 0xBF;
        // Six bits from each further byte: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
        c = (c << 6) | (f & 0x3F);
    }
    i += static_cast<std::size_t>(n) + 1;
    return c;
}

void Anhaengen(QString& out, char32_t c) {
    if (c < 0x10000) {
        out += QChar(static_cast<char16_t>(c));
    } else {
        // A QChar holds 16 bits, so U+1F600 goes in as the pair D83D DE00.
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    }
}

template <bool angezeigt>
void Utf8In(QString& out, std::string_view bytes) {
    out.resize(0);  // keeps the buffer, unlike clear()
    std::size_t i = 0;
    bool gueltig = true;
    while (i < bytes.size()) {
        const char32_t c = NaechstesZeichen(bytes, i, gueltig);
        // c is below 0x80 here, so the cast to a byte loses nothing.
        if (angezeigt && (c < 0x20 || c == 0x7F)) {
            out += QChar(Cp1252ShownChar(static_cast<unsigned char>(c)));
        } else {
            Anhaengen(out, c);
        }
    }
}

void Utf8Kodieren(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The top bits go into the first byte, six into each further one: U+00E4 becomes C3 A4.
        const char z[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(z, 2);
    } else if (c < 0x10000) {
        const char z[] = {static_cast<char>(0xE0 | (c >> 12)),
                          static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (c & 0x3F))};
        out.append(z, 3);
    } else {
        const char z[] = {
            static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(z, 4);
    }
}

// One character per byte through a set's table; control characters as
// their pictures where the text is shown.
template <bool angezeigt>
void EinByteIn(QString& out, std::string_view bytes, const char16_t* tabelle) {
    // Sized beforehand and then written in place: each byte gives exactly one QChar, so positions
    // in out and bytes agree.
    out.resize(static_cast<qsizetype>(bytes.size()));
    QChar* dst = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(angezeigt && (b < 0x20 || b == 0x7F) ? Cp1252ShownChar(b) : tabelle[b]);
    }
}

}  // namespace

// Replaces what out held. Taking the same QString again for text after text lets the UTF-8 branch
// reuse its buffer.
void DekodiereIn(QString& out, std::string_view bytes, TZeichensatz zeichensatz) {
    if (zeichensatz == TZeichensatz::Cp1252) {
        DecodeCp1252Into(out, bytes);
    } else if (zeichensatz == TZeichensatz::Utf8) {
        Utf8In<false>(out, bytes);
    } else {
        EinByteIn<false>(out, bytes, ZeichenTabelle(zeichensatz));
    }
}

QString Dekodiere(std::string_view bytes, TZeichensatz zeichensatz) {
    QString s;
    DekodiereIn(s, bytes, zeichensatz);
    return s;
}

void DekodiereAngezeigtIn(QString& out, std::string_view bytes, TZeichensatz zeichensatz) {
    if (zeichensatz == TZeichensatz::Cp1252) {
        DecodeCp1252ShownInto(out, bytes);
    } else if (zeichensatz == TZeichensatz::Utf8) {
        Utf8In<true>(out, bytes);
    } else {
        EinByteIn<true>(out, bytes, ZeichenTabelle(zeichensatz));
    }
}

void AlsUtf8Anhaengen(std::string& out, std::string_view bytes, TZeichensatz zeichensatz) {
    Umkodieren(out, bytes, zeichensatz, TZeichensatz::Utf8);
}

// Appends to out, which keeps what it held. Nothing is reported back: what nach cannot express
// becomes "?", or U+FFFD where nach is UTF-8 and the input is invalid.
void Umkodieren(std::string& out, std::string_view bytes, TZeichensatz von, TZeichensatz nach) {
    if (von == TZeichensatz::Cp1252 && nach == TZeichensatz::Utf8) {
        AppendCp1252AsUtf8(out, bytes);
        return;
    }
    const char16_t* tabelle = ZeichenTabelle(von);
    std::size_t i = 0;
    bool gueltig = true;
    while (i < bytes.size()) {
        // Plain ASCII is the same in all, and goes over in runs.
        std::size_t lauf = i;
        while (lauf < bytes.size() && static_cast<unsigned char>(bytes[lauf]) < 0x80) ++lauf;
        out.append(bytes.data() + i, lauf - i);
        if (lauf == bytes.size()) break;
        i = lauf;
        // Within one single-byte set the bytes go over as they are, so undefined ones survive too.
        // UTF-8 to UTF-8 does not come here: it is decoded and encoded anew, and each invalid byte
        // turns into U+FFFD.
        if (von == nach && EinByte(von)) {
            out += bytes[i++];
            continue;
        }
        char32_t c;
        if (EinByte(von)) {
            const auto b = static_cast<unsigned char>(bytes[i++]);
            c = tabelle[b];
            // An undefined byte may still have a character in the table; through gueltig it
            // becomes "?" in another single-byte set rather than that character.
            gueltig = Belegt(b, von);
        } else {
            c = NaechstesZeichen(bytes, i, gueltig);
        }
        if (nach == TZeichensatz::Utf8) {
            Utf8Kodieren(out, c);
        } else {
            const int b = gueltig ? ByteVon(c, nach) : -1;
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
}

// Replaces out. In the table branch false means a character the set lacks, and out then holds just
// the bytes before it. Characters beyond U+FFFF fail there as well, since their surrogates are
// looked up one by one and stand in no table.
bool Kodiere(const QString& text, TZeichensatz zeichensatz, std::string& out) {
    if (zeichensatz == TZeichensatz::Cp1252) return EncodeCp1252(text, out);
    if (EinByte(zeichensatz)) {
        out.clear();
        out.reserve(static_cast<std::size_t>(text.size()));
        for (const QChar c : text) {
            const int b = ByteVon(c.unicode(), zeichensatz);
            if (b < 0) return false;
            out += static_cast<char>(b);
        }
        return true;
    }
    const QByteArray utf8 = text.toUtf8();
    out.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return true;
}
