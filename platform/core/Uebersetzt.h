// Texts of the programs outside a QObject, as UTF-8: German is the source,
// the translation installed (Talvo_Sprache) gives another language. lupdate
// reads Uebersetzt and Tr as QCoreApplication::translate (-tr-function-alias).
#pragma once

#include <QCoreApplication>
#include <initializer_list>
#include <string>
#include <string_view>

[[nodiscard]] inline std::string Uebersetzt(const char* kontext, const char* text) {
    return QCoreApplication::translate(kontext, text).toStdString();
}

// text with %1 to %9 replaced by the values, in one pass: a value that holds
// "%2" stays as it is.
[[nodiscard]] inline std::string Einsetzen(std::string_view text,
                                           std::initializer_list<std::string_view> werte) {
    std::string ergebnis;
    ergebnis.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < werte.size()) {
                ergebnis += *(werte.begin() + n);
                ++i;
                continue;
            }
        }
        ergebnis += text[i];
    }
    return ergebnis;
}

// The same as a QString, for the windows' texts outside a QObject.
[[nodiscard]] inline QString Tr(const char* kontext, const char* text) {
    return QCoreApplication::translate(kontext, text);
}
