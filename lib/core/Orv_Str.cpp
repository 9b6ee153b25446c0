/*
 * Cuts the right end from a text: of 5 bytes, n = 2 starts at position 4.
 */
#include "Orv_Str.h"

#include "TextRoutines.h"

std::string StrRechts(std::string_view s, std::int64_t n) {
    return std::string(CopyText(s, static_cast<std::int64_t>(s.size()) - n + 1, n));
}
