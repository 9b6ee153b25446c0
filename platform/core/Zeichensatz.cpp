#include "Zeichensatz.h"

#include <cstring>

#include "Cp1252.h"

const char* ZeichensatzName(TZeichensatz zeichensatz) {
    return zeichensatz == TZeichensatz::Utf8 ? "UTF-8" : "Windows-1252";
}

void TZeichensatzPruefung::Weiter(std::string_view bytes) {
    if (ungueltig_) return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const ende = p + bytes.size();
    while (p < ende) {
        if (offen_ == 0) {
            // Eight ASCII bytes at a time.
            std::uint64_t acht;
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
                ungueltig_ = true;
                return;
            }
            mehrByte_ = true;
            continue;
        }
        const unsigned char b = *p++;
        if (b < von_ || b > bis_) {
            ungueltig_ = true;
            return;
        }
        von_ = 0x80, bis_ = 0xBF;
        --offen_;
    }
}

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
    if (n == 0 || i + static_cast<std::size_t>(n) >= bytes.size()) {
        gueltig = false;
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        const auto f = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        if (f < von || f > bis) {
            gueltig = false;
            ++i;
            return 0xFFFD;
        }
        von = 0x80, bis = 0xBF;
        c = (c << 6) | (f & 0x3F);
    }
    i += static_cast<std::size_t>(n) + 1;
    return c;
}

void Anhaengen(QString& out, char32_t c) {
    if (c < 0x10000) {
        out += QChar(static_cast<char16_t>(c));
    } else {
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

// The Windows-1252 byte of a character, or -1.
int Cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int b = 0x80; b < 0xA0; ++b)
        if (Cp1252Char(static_cast<unsigned char>(b)) == c) return b;
    return -1;
}

}  // namespace

void DekodiereIn(QString& out, std::string_view bytes, TZeichensatz zeichensatz) {
    if (zeichensatz == TZeichensatz::Cp1252) {
        DecodeCp1252Into(out, bytes);
    } else {
        Utf8In<false>(out, bytes);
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
    } else {
        Utf8In<true>(out, bytes);
    }
}

void AlsUtf8Anhaengen(std::string& out, std::string_view bytes, TZeichensatz zeichensatz) {
    Umkodieren(out, bytes, zeichensatz, TZeichensatz::Utf8);
}

void Umkodieren(std::string& out, std::string_view bytes, TZeichensatz von, TZeichensatz nach) {
    if (von == TZeichensatz::Cp1252 && nach == TZeichensatz::Utf8) {
        AppendCp1252AsUtf8(out, bytes);
        return;
    }
    std::size_t i = 0;
    bool gueltig = true;
    while (i < bytes.size()) {
        // Plain ASCII is the same in both, and goes over in runs.
        std::size_t lauf = i;
        while (lauf < bytes.size() && static_cast<unsigned char>(bytes[lauf]) < 0x80) ++lauf;
        out.append(bytes.data() + i, lauf - i);
        if (lauf == bytes.size()) break;
        i = lauf;
        if (von == nach && von == TZeichensatz::Cp1252) {
            out += bytes[i++];
            continue;
        }
        const char32_t c = NaechstesZeichen(bytes, i, gueltig);
        if (nach == TZeichensatz::Utf8) {
            Utf8Kodieren(out, c);
        } else {
            const int b = gueltig ? Cp1252Byte(c) : -1;
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
}

bool Kodiere(const QString& text, TZeichensatz zeichensatz, std::string& out) {
    if (zeichensatz == TZeichensatz::Cp1252) return EncodeCp1252(text, out);
    const QByteArray utf8 = text.toUtf8();
    out.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return true;
}
