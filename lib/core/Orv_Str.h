// Small routines on 8-bit text: the right end of a text. Positions count
// from 1; results are exact for texts of any length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

[[nodiscard]] std::string StrRechts(std::string_view s, std::int64_t n);
