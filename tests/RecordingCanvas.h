// A canvas that writes down what is drawn where, with fixed text metrics:
// every character 7 pixels wide (in UTF-8 a character of several bytes too),
// every text 13 pixels high.
#pragma once

#include <string>
#include <vector>

#include "TCanvas.h"

struct TDrawn {
    int x, y;
    std::string text;
    friend bool operator==(const TDrawn&, const TDrawn&) = default;
};

class TRecordingCanvas final : public TCanvas {
  public:
    int TextWidth(std::string_view text) override {
        int zeichen = 0;
        for (char c : text)
            if (Zeichensatz() == TZeichensatz::Cp1252 ||
                (static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++zeichen;
        return 7 * zeichen;
    }
    int TextHeight(std::string_view) override { return 13; }
    void TextOut(int x, int y, std::string_view text) override {
        drawn.push_back({x, y, std::string(text)});
    }
    std::vector<TDrawn> drawn;
};

inline std::ostream& operator<<(std::ostream& os, const TDrawn& d) {
    return os << "(" << d.x << "," << d.y << " '" << d.text << "')";
}
