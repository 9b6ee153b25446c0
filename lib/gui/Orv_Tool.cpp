#include "Orv_Tool.h"

#include <algorithm>

#include "TCanvas.h"

void TextAusrichten(TCanvas& canvas, const TRect& rect, int dx, int dy, std::string_view text,
                    THAusrichtung hAlign, int vAlign, bool kuerzen) {
    // One more than the width and height: text right-aligned with indent d ends
    // d pixels left of Right + 1.
    const int w = rect.Right - rect.Left + 1;
    const int h = rect.Bottom - rect.Top + 1;
    int tw = canvas.TextWidth(text);
    const int th = canvas.TextHeight(text);
    const int room = Platz(rect.Right - rect.Left, dx);
    const bool cut = kuerzen && tw > room;
    std::string_view shown = text;
    int sign = 0;
    if (cut) {
        sign = canvas.EllipsisWidth();
        if (sign > room) return;  // not even the sign fits: the cell stays empty
        shown = text.substr(0, canvas.Fitting(text, room - sign));
        tw = canvas.TextWidth(shown) + sign;
    }
    int x = hAlign == hLeft ? dx : hAlign == hCenter ? (w - tw) / 2 : w - tw - dx;
    int y = vAlign == 0 ? dy : vAlign == 1 ? (h - th) / 2 : h - th - dy;
    if (kuerzen) x = std::min(x, rect.Right - rect.Left - tw);  // its last pixel in the cell
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    canvas.TextOut(rect.Left + x, rect.Top + y, shown);
    if (cut) canvas.EllipsisOut(rect.Left + x + tw - sign, rect.Top + y);
}

std::string_view TextZeile(std::string_view text, int zeilen, int i, char trenner) {
    // A text with fewer parts than lines is moved down to the lowest lines.
    const auto teile = std::count(text.begin(), text.end(), trenner) + 1;
    const auto leer = std::max<std::ptrdiff_t>(zeilen - teile, 0);
    if (i < leer) return {};
    for (std::ptrdiff_t teil = i - leer; teil > 0; --teil) {
        const std::size_t naechster = text.find(trenner);
        if (naechster == std::string_view::npos) return {};
        text.remove_prefix(naechster + 1);
    }
    return text.substr(0, text.find(trenner));
}

int Platz(int breite, int dx) { return breite - std::max(dx, 0); }

void TextZeilenAusrichten(TCanvas& canvas, const TRect& rect, int dx, int zeilen,
                          std::string_view text, THAusrichtung hAlign, char trenner, bool kuerzen) {
    const int h = (rect.Bottom - rect.Top) / zeilen;
    for (int i = 0; i < zeilen; ++i) {
        TRect line = rect;
        line.Top = rect.Top + i * h;
        line.Bottom = line.Top + h;
        TextAusrichten(canvas, line, dx, 0, TextZeile(text, zeilen, i, trenner), hAlign, 1,
                       kuerzen);
    }
}
