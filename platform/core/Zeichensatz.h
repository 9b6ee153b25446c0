// The character sets ADIS files come in: Windows-1252, the code page of the
// format, UTF-8, which newer senders write, and the single-byte sets of
// senders elsewhere (Central European herd software writes Windows-1250).
// Between Windows-1252 and UTF-8 the reading decides by itself; the others are
// chosen. The model keeps bytes, and these routines turn them into text where
// text is shown or written.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

enum class TZeichensatz : std::uint8_t { Cp1252, Utf8, Cp1250, Latin1, Latin2, Latin9 };

// All of them, in the order menus and help texts list them.
inline constexpr TZeichensatz kZeichensaetze[] = {TZeichensatz::Cp1252, TZeichensatz::Utf8,
                                                  TZeichensatz::Cp1250, TZeichensatz::Latin1,
                                                  TZeichensatz::Latin2, TZeichensatz::Latin9};
inline constexpr std::size_t kZeichensatzAnzahl = std::size(kZeichensaetze);

// One byte is one character: every set but UTF-8.
[[nodiscard]] constexpr bool EinByte(TZeichensatz zeichensatz) {
    return zeichensatz != TZeichensatz::Utf8;
}

// "Windows-1252", "UTF-8", "Windows-1250", "ISO-8859-1", "ISO-8859-2" or
// "ISO-8859-15", as the status bar and messages name them.
[[nodiscard]] const char* ZeichensatzName(TZeichensatz zeichensatz);
// The set of a name as users write it, without regard to case: the name above,
// or a usual other one ("cp1250", "latin2", "utf8", "iso8859-15" ...); none
// for an unknown name (and for "auto", which is no set).
[[nodiscard]] std::optional<TZeichensatz> ZeichensatzZuName(std::string_view name);

// The value of a command line's --zeichensatz: "auto" (none) or a name as
// above, into gewaehlt; false for anything else.
[[nodiscard]] bool ZeichensatzOption(std::string_view wert, std::optional<TZeichensatz>& gewaehlt);
// What the option wants, for the message on a bad value.
[[nodiscard]] std::string ZeichensatzOptionFehler();

// The character of each byte of a single-byte set, as the system's iconv
// maps it, made once at first use. A byte the set leaves undefined is U+FFFD,
// except in Windows-1252, where it stays the control character of the same
// number as it always has. For UTF-8: the table of Windows-1252.
[[nodiscard]] const char16_t* ZeichenTabelle(TZeichensatz zeichensatz);
// Whether the set gives the byte a character.
[[nodiscard]] bool Belegt(unsigned char byte, TZeichensatz zeichensatz);
// The byte of a character in a single-byte set, or -1.
[[nodiscard]] int ByteVon(char32_t zeichen, TZeichensatz zeichensatz);
// Bytes of a single-byte set folded for comparing without regard to case:
// capitals, umlauts and the other accented capitals to their small letters.
[[nodiscard]] const unsigned char* Faltung(TZeichensatz zeichensatz);

// Watches the bytes of a file as they are read, in pieces of any size: UTF-8
// where every byte belongs to a valid UTF-8 sequence and at least one
// character takes several bytes; otherwise Windows-1252. Plain ASCII costs
// next to nothing, and once a byte is not UTF-8 nothing more is looked at.
class TZeichensatzPruefung {
  public:
    void Weiter(std::string_view bytes);
    // The set the bytes so far are in; a sequence cut off at the end counts
    // as not UTF-8.
    [[nodiscard]] TZeichensatz Ergebnis() const;
    // A byte so far was no UTF-8: the set is Windows-1252, whatever follows.
    [[nodiscard]] bool KeinUtf8() const { return ungueltig_; }

  private:
    bool ungueltig_ = false;
    bool mehrByte_ = false;
    // Continuation bytes the current sequence still needs, and the range the
    // next one must lie in (narrower after E0, ED, F0 and F4).
    std::uint8_t offen_ = 0;
    std::uint8_t von_ = 0x80, bis_ = 0xBF;
};

// The set of a whole text, as TZeichensatzPruefung decides it.
[[nodiscard]] TZeichensatz ZeichensatzVon(std::string_view bytes);

// Text from bytes. Bytes that are no valid UTF-8 in a UTF-8 text, and bytes a
// single-byte set leaves undefined, become U+FFFD, one per byte, so that
// nothing is silently dropped (Windows-1252: see ZeichenTabelle).
[[nodiscard]] QString Dekodiere(std::string_view bytes, TZeichensatz zeichensatz);
void DekodiereIn(QString& out, std::string_view bytes, TZeichensatz zeichensatz);
// As a cell shows text: control characters as their pictures (see
// Cp1252ShownChar), so that they neither vanish nor act as layout.
void DekodiereAngezeigtIn(QString& out, std::string_view bytes, TZeichensatz zeichensatz);
// Appends the text of bytes as UTF-8 (for JSON and CSV).
void AlsUtf8Anhaengen(std::string& out, std::string_view bytes, TZeichensatz zeichensatz);
// Appends bytes of one set as bytes of another; a character the target lacks
// becomes "?".
void Umkodieren(std::string& out, std::string_view bytes, TZeichensatz von, TZeichensatz nach);
// Text as bytes of the set into out; false, with out unspecified, where a
// character has no byte in it (only UTF-8 has them all).
[[nodiscard]] bool Kodiere(const QString& text, TZeichensatz zeichensatz, std::string& out);
