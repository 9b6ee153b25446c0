// The two character sets ADIS files come in: Windows-1252, the code page of
// the format, and UTF-8, which newer senders write. Which one a file uses is
// decided while it is read; the model keeps bytes, and these routines turn them
// into text where text is shown or written.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

enum class TZeichensatz : std::uint8_t { Cp1252, Utf8 };

// "Windows-1252" or "UTF-8", as the status bar and messages name them.
[[nodiscard]] const char* ZeichensatzName(TZeichensatz zeichensatz);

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

// Text from bytes. Bytes that are no valid UTF-8 in a UTF-8 text become
// U+FFFD, one per byte, so that nothing is silently dropped.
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
// character has no byte in it (only Windows-1252 lacks characters).
[[nodiscard]] bool Kodiere(const QString& text, TZeichensatz zeichensatz, std::string& out);
