// Writes ADIS blocks for tests: a definition line from item numbers and
// widths, value lines padded to those widths.
#pragma once

#include <string>
#include <utility>
#include <vector>

using TSpalten = std::vector<std::pair<std::string, int>>;  // item number, width

// One block of a dictionary file: its definition line and its value lines, each
// value padded with blanks to its column's width; CR LF as suppliers write it.
inline std::string Block(const std::string& entitaet, const TSpalten& spalten,
                         const std::vector<std::vector<std::string>>& zeilen) {
    std::string text = "DH" + entitaet;
    for (const auto& [item, breite] : spalten)
        text += "00" + item + (breite < 10 ? "0" : "") + std::to_string(breite) + "0";
    text += "\r\n";
    for (const auto& zeile : zeilen) {
        text += "VN" + entitaet;
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            text += zeile[i];
            text.append(static_cast<std::size_t>(spalten[i].second) - zeile[i].size(), ' ');
        }
        text += "\r\n";
    }
    return text + "ZN\r\n";
}
