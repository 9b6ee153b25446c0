#include "Orv_Str.h"

#include <algorithm>

#include "TextRoutines.h"

std::string StrRechts(std::string_view s, std::int64_t n) {
    return std::string(CopyText(s, static_cast<std::int64_t>(s.size()) - n + 1, n));
}

std::string ZeichenErsetzen(std::string_view s, char alt, char neu) {
    std::string result(s);
    std::replace(result.begin(), result.end(), alt, neu);
    return result;
}

std::size_t ZeichenZaehlen(char z, std::string_view s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), z));
}

std::size_t ZeichenPos(char z, std::string_view s, std::size_t n) {
    if (n == 0) return 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == z && --n == 0) return i + 1;
    return 0;
}

std::string TeilString(char z, std::string_view s, std::size_t n) {
    std::size_t start = n == 0 ? 1 : ZeichenPos(z, s, n);
    if (n > 0 && start > 0) ++start;
    std::size_t stop = ZeichenPos(z, s, n + 1);
    stop = stop > 0 ? stop - 1 : s.size();
    if (start == 0 || start > stop) return {};
    return std::string(
        CopyText(s, static_cast<std::int64_t>(start), static_cast<std::int64_t>(stop - start + 1)));
}
