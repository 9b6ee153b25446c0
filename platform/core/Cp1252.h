// Windows-1252 is the code page of ADIS files and of the program's texts; the
// model keeps bytes and these turn them into shown text.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Bytes without a character in the code page map to the control character of
// the same number, so no byte is ever lost.
[[nodiscard]] char16_t Cp1252Char(unsigned char byte);
[[nodiscard]] QString DecodeCp1252(std::string_view bytes);
// Decodes into a buffer that is reused, for painting without allocating.
void DecodeCp1252Into(QString& out, std::string_view bytes);
// As a cell shows a byte: control characters (0x00-0x1F, 0x7F) as their
// pictures (U+2400 + byte, U+2421), so that they neither vanish nor act as
// layout (a tab does not jump, CR and LF do not break the line).
[[nodiscard]] char16_t Cp1252ShownChar(unsigned char byte);
void DecodeCp1252ShownInto(QString& out, std::string_view bytes);
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);
// Text as Windows-1252 bytes into out; false, with out unspecified, when a
// character has no byte in the code page.
[[nodiscard]] bool EncodeCp1252(const QString& text, std::string& out);
// Windows-1252 bytes folded for comparing without regard to case: capitals,
// umlauts and the other accented capitals to their small letters.
[[nodiscard]] const unsigned char* Cp1252Faltung();
// A file name as bytes to shown text: UTF-8 where it is valid, else Windows-1252.
[[nodiscard]] QString DecodeFileName(std::string_view bytes);
