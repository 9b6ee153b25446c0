// "?" and "|" in a value, one rule for every reader of values (the viewer's
// verdict, the dictionary, the header's version, the check): the blanks that
// pad a value aside (bytes up to 0x20, as TrimText drops them), nothing or
// only "?" is no value, and only "|" is a value its sender did not know.
#pragma once

#include <string_view>

namespace platzhalter {

// The value without its padding; inline, as it runs for every value.
[[nodiscard]] inline std::string_view Kern(std::string_view wert) {
    std::size_t b = 0, e = wert.size();
    while (b < e && static_cast<unsigned char>(wert[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(wert[e - 1]) <= 0x20) --e;
    return wert.substr(b, e - b);
}

}  // namespace platzhalter

// No value: blanks only, or "?" only (of any width, padded or not).
[[nodiscard]] inline bool WertFehlt(std::string_view wert) {
    return platzhalter::Kern(wert).find_first_not_of('?') == std::string_view::npos;
}

// A value the sender did not know: "|" only (of any width, padded or not).
[[nodiscard]] inline bool WertUnbekannt(std::string_view wert) {
    const std::string_view kern = platzhalter::Kern(wert);
    return !kern.empty() && kern.find_first_not_of('|') == std::string_view::npos;
}
