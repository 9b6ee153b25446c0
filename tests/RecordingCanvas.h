// A canvas that writes down what is drawn where, with fixed text metrics:
// every character 7 pixels wide, every text 13 pixels high.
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
    int TextWidth(std::string_view text) override { return 7 * static_cast<int>(text.size()); }
    int TextHeight(std::string_view) override { return 13; }
    void TextOut(int x, int y, std::string_view text) override {
        drawn.push_back({x, y, std::string(text)});
    }
    std::vector<TDrawn> drawn;
};

inline std::ostream& operator<<(std::ostream& os, const TDrawn& d) {
    return os << "(" << d.x << "," << d.y << " '" << d.text << "')";
}
