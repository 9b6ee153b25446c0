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
[[nodiscard]] std::string Cp1252ToUtf8(std::string_view bytes);
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);
// A file name as bytes to shown text: UTF-8 where it is valid, else Windows-1252.
[[nodiscard]] QString DecodeFileName(std::string_view bytes);
