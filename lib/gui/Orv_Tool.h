// Draws a text into a cell rectangle, aligned with an indent, or split at a
// separator into lines stacked inside the rectangle.
#pragma once

#include <string_view>

struct TRect;
class TCanvas;

enum THAusrichtung { hLeft = 0, hCenter = 1, hRight = 2 };

// vAlign: 0 top, 1 centre, 2 bottom. The text is not clipped to the rectangle.
void TextAusrichten(TCanvas& canvas, const TRect& rect, int dx, int dy, std::string_view text,
                    THAusrichtung hAlign, int vAlign);
// zeilen lines (1 to 9); a text with fewer parts fills the lowest lines.
void TextZeilenAusrichten(TCanvas& canvas, const TRect& rect, int dx, int zeilen,
                          std::string_view text, THAusrichtung hAlign, char trenner);
