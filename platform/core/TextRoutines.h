// The run time's text services on 8-bit text: positions count from 1, as the
// rest of the program expects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The characters of s from position i on, at most n of them.
[[nodiscard]] std::string_view CopyText(std::string_view s, std::int64_t i, std::int64_t n);
// s without leading and trailing characters 0x00..0x20.
[[nodiscard]] std::string_view TrimText(std::string_view s);
// Strict integer conversion (decimal or $hex), d where the text is no such number.
[[nodiscard]] std::int32_t TextToIntDef(std::string_view t, std::int32_t d);
[[nodiscard]] std::string IntToText(std::int64_t n);
// A count with German thousands dots: "9.485.834".
[[nodiscard]] std::string TausenderText(std::uint64_t n);
