// Draws a text into a cell rectangle, aligned with an indent, or split at a
// separator into lines stacked inside the rectangle.
#pragma once

#include <string_view>

struct TRect;
class TCanvas;

enum THAusrichtung { hLeft = 0, hCenter = 1, hRight = 2 };

// vAlign: 0 top, 1 centre, 2 bottom. Without kuerzen the text is not clipped
// to the rectangle. With kuerzen a text wider than the room (Platz) ends in
// "…" where it is cut, and nothing is drawn right of the rectangle.
void TextAusrichten(TCanvas& canvas, const TRect& rect, int dx, int dy, std::string_view text,
                    THAusrichtung hAlign, int vAlign, bool kuerzen = false);
// zeilen lines (1 to 9); a text with fewer parts fills the lowest lines.
void TextZeilenAusrichten(TCanvas& canvas, const TRect& rect, int dx, int zeilen,
                          std::string_view text, THAusrichtung hAlign, char trenner,
                          bool kuerzen = false);
// Line i (from 0) of the zeilen lines TextZeilenAusrichten shows of a text.
[[nodiscard]] std::string_view TextZeile(std::string_view text, int zeilen, int i, char trenner);
// The room for a text in a cell of the given width: the width less the indent.
[[nodiscard]] int Platz(int breite, int dx);
