// Small routines on 8-bit text: the right end of a text, replacing and counting
// a character, its n-th occurrence, and the n-th part of a text cut at a
// separator. Positions count from 1; results are exact for texts of any length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

[[nodiscard]] std::string StrRechts(std::string_view s, std::int64_t n);
[[nodiscard]] std::string ZeichenErsetzen(std::string_view s, char alt, char neu);
[[nodiscard]] std::size_t ZeichenZaehlen(char z, std::string_view s);
// Position of the n-th z in s, 0 where s holds fewer (and for n = 0).
[[nodiscard]] std::size_t ZeichenPos(char z, std::string_view s, std::size_t n);
// Part n (from 0) of s between separators z.
[[nodiscard]] std::string TeilString(char z, std::string_view s, std::size_t n);
