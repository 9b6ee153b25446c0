/*
 * Cuts, trims and converts short texts; the functions share no state. CopyText and TrimText return
 * views into the caller's bytes, which must outlive them, while the number writers return strings
 * of their own.
 */
#include "TextRoutines.h"

#include <algorithm>

#include "AnzeigeSitte.h"

std::string_view CopyText(std::string_view s, std::int64_t i, std::int64_t n) {
    if (i < 1) i = 1;
    const auto len = static_cast<std::int64_t>(s.size());
    if (n <= 0 || i > len) return {};
    // Measured against what is left from i on, so a huge n cannot overflow: of "abcde" with i = 4
    // and n = 10 two characters remain, "de".
    const std::int64_t count = std::min(n, len - i + 1);
    return s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(count));
}

std::string_view TrimText(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::int32_t TextToIntDef(std::string_view t, std::int32_t d) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i == t.size()) return d;
    if (t[i] == '$') {
        ++i;
        if (i == t.size()) return d;
        std::uint64_t v = 0;
        for (; i < t.size(); ++i) {
            const int h = HexDigit(t[i]);
            if (h < 0) return d;
            v = v * 16 + static_cast<std::uint64_t>(h);
            // Checked at every digit, so v cannot wrap; $FFFFFFFF still passes and comes out as
            // -1.
            if (v > 0xFFFFFFFFu) return d;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size()) return d;
    std::uint64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return d;
        v = v * 10 + static_cast<std::uint64_t>(t[i] - '0');
        // One bound for both signs, so the negation below cannot overflow; "-2147483648" gives d.
        if (v > 2147483647u) return d;
    }
    const auto value = static_cast<std::int32_t>(v);
    return negative ? -value : value;
}

std::string IntToText(std::int64_t n) { return std::to_string(n); }

// With the reader's thousands separator (AnzeigeSitte): "9,485,834" in English.
std::string TausenderText(std::uint64_t n) {
    std::string ziffern = std::to_string(n);
    // From the right, so that an insertion leaves the positions still to come unmoved: 1234567
    // gets its separators at 4, then at 1. i is signed because two digits start it at -1, which
    // ends the loop at once.
    for (auto i = static_cast<std::ptrdiff_t>(ziffern.size()) - 3; i > 0; i -= 3)
        ziffern.insert(static_cast<std::size_t>(i), 1, AnzeigeSitte().Tausender);
    return ziffern;
}
