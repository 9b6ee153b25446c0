#include "Orv_Tool.h"

#include <string>

#include "Orv_Str.h"
#include "TCanvas.h"

void TextAusrichten(TCanvas& canvas, const TRect& rect, int dx, int dy, std::string_view text,
                    THAusrichtung hAlign, int vAlign) {
    // One more than the width and height: text right-aligned with indent d ends
    // d pixels left of Right + 1.
    const int w = rect.Right - rect.Left + 1;
    const int h = rect.Bottom - rect.Top + 1;
    const int tw = canvas.TextWidth(text);
    const int th = canvas.TextHeight(text);
    int x = hAlign == hLeft ? dx : hAlign == hCenter ? (w - tw) / 2 : w - tw - dx;
    int y = vAlign == 0 ? dy : vAlign == 1 ? (h - th) / 2 : h - th - dy;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    canvas.TextOut(rect.Left + x, rect.Top + y, text);
}

void TextZeilenAusrichten(TCanvas& canvas, const TRect& rect, int dx, int zeilen,
                          std::string_view text, THAusrichtung hAlign, char trenner) {
    std::string t(text);
    const auto wanted = static_cast<std::size_t>(zeilen > 1 ? zeilen - 1 : 0);
    const std::size_t have = ZeichenZaehlen(trenner, t);
    if (have < wanted) t.insert(0, wanted - have, trenner);
    const int h = (rect.Bottom - rect.Top) / zeilen;
    for (int i = 0; i < zeilen; ++i) {
        TRect line = rect;
        line.Top = rect.Top + i * h;
        line.Bottom = line.Top + h;
        TextAusrichten(canvas, line, dx, 0, TeilString(trenner, t, static_cast<std::size_t>(i)),
                       hAlign, 1);
    }
}
