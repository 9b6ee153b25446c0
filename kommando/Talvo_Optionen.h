// Reading a command line: the options talvo-export and talvo-pruefen spell
// alike, and the forms of a value after an option.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Zeichensatz.h"

// What a call asks for.
enum class TAufrufArt { Ausfuehren, Hilfe, Version, Fehler };

// The value after the option args[i], i moved onto it; null where none follows
// (or it is empty, unless leerErlaubt).
[[nodiscard]] const std::string* OptionsWert(const std::vector<std::string>& args, std::size_t& i,
                                             bool leerErlaubt = false);

// A whole number that is all of text.
template <class T>
[[nodiscard]] bool Zahl(std::string_view text, T& zahl) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), zahl);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// An argument that looks like an option ("-" alone is standard input).
[[nodiscard]] inline bool IstOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

// The options both tools read alike, as fields of their calls.
struct TGemeinsameOptionen {
    TAufrufArt* art;
    std::string* ausgabe;                      // -o; "-" leaves it empty (standard output)
    std::string* lexikon;                      // --lexikon
    bool* lf;                                  // --lf
    bool* ohneKopf;                            // --ohne-kopf
    std::optional<TZeichensatz>* zeichensatz;  // --zeichensatz
};

// Takes args[i] where it is one of those options (--help and --version set
// art), i moved past its value: true, and fehler says what is wrong where it
// is. False for any other argument.
[[nodiscard]] bool GemeinsameOption(const std::vector<std::string>& args, std::size_t& i,
                                    const TGemeinsameOptionen& o, std::string& fehler);

// The same for a call struct with fields of those names.
template <class A>
[[nodiscard]] bool GemeinsameOption(const std::vector<std::string>& args, std::size_t& i, A& a,
                                    std::string& fehler) {
    return GemeinsameOption(
        args, i, {&a.art, &a.ausgabe, &a.lexikon, &a.lf, &a.ohneKopf, &a.zeichensatz}, fehler);
}
