/*
 * Converts between Windows-1252 bytes and Unicode text, with variants for display, UTF-8 output,
 * case folding and file names. Decoding rests on Cp1252Char, which consults a table only for bytes
 * 0x80 to 0x9F, as the others equal their code points; EncodeCp1252 searches the same table
 * backwards.
 */
#include "Cp1252.h"

#include <QStringDecoder>

namespace {
// Indexed by the byte less 0x80, so byte 0x80 gives entry 0, the euro sign.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Maps capitals to small letters, byte by byte: 0xC4 becomes 0xE4. Other bytes keep their value,
// set by the first loop, which must run before the exceptions.
struct TFaltung {
    unsigned char tabelle[256];
    TFaltung() {
        for (int b = 0; b < 256; ++b) tabelle[b] = static_cast<unsigned char>(b);
        for (int b = 'A'; b <= 'Z'; ++b) tabelle[b] = static_cast<unsigned char>(b + 0x20);
        // À to Þ, but not the multiplication sign.
        for (int b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7) tabelle[b] = static_cast<unsigned char>(b + 0x20);
        tabelle[0x8A] = 0x9A;  // Š
        tabelle[0x8C] = 0x9C;  // Œ
        tabelle[0x8E] = 0x9E;  // Ž
        tabelle[0x9F] = 0xFF;  // Ÿ
    }
};
}  // namespace

char16_t Cp1252Char(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
}

namespace {

// One character per byte, by the mapping given.
template <char16_t (*Zeichen)(unsigned char)>
void Decode(QString& out, std::string_view bytes) {
    out.resize(static_cast<qsizetype>(bytes.size()));
    QChar* dst = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(Zeichen(static_cast<unsigned char>(bytes[i])));
}

}  // namespace

void DecodeCp1252Into(QString& out, std::string_view bytes) { Decode<Cp1252Char>(out, bytes); }

QString DecodeCp1252(std::string_view bytes) {
    QString s;
    DecodeCp1252Into(s, bytes);
    return s;
}

// Control bytes become visible symbols, a tab (0x09) for instance U+2409, so the text keeps one
// character per byte.
char16_t Cp1252ShownChar(unsigned char byte) {
    if (byte < 0x20) return char16_t(0x2400 + byte);
    if (byte == 0x7F) return char16_t(0x2421);
    return Cp1252Char(byte);
}

void DecodeCp1252ShownInto(QString& out, std::string_view bytes) {
    Decode<Cp1252ShownChar>(out, bytes);
}

// Appends without clearing out. Two bytes suffice below 0x800, so 0xE4 becomes C3 A4; the euro
// sign, U+20AC, takes three, E2 82 AC. No character of the code page needs four.
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Plain ASCII goes over in runs.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size()) break;
        const char16_t u = Cp1252Char(static_cast<unsigned char>(bytes[run]));
        if (u < 0x800) {
            const char two[] = {static_cast<char>(0xC0 | (u >> 6)),
                                static_cast<char>(0x80 | (u & 0x3F))};
            out.append(two, 2);
        } else {
            const char three[] = {static_cast<char>(0xE0 | (u >> 12)),
                                  static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                                  static_cast<char>(0x80 | (u & 0x3F))};
            out.append(three, 3);
        }
        i = run + 1;
    }
}

// Stops at the first character without a byte and returns false; out then holds the part before
// it.
bool EncodeCp1252(const QString& text, std::string& out) {
    out.clear();
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        // The bytes 0x80 to 0x9F: their characters, or the control
        // characters of the same number where the code page has none.
        int byte = -1;
        for (int i = 0; i < 32 && byte < 0; ++i)
            if (kHigh[i] == u) byte = 0x80 + i;
        if (byte < 0) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

// The 256 entries live as long as the program; index them with an unsigned char.
const unsigned char* Cp1252Faltung() {
    static const TFaltung faltung;
    return faltung.tabelle;
}

// The choice is made for the whole name: 0xE4 followed by a plain letter is not UTF-8, so all its
// bytes are read as Windows-1252.
QString DecodeFileName(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? DecodeCp1252(bytes) : s;
}
