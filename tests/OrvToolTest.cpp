#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Orv_Tool.h"
#include "RecordingCanvas.h"

namespace {

// A cell at 100,20 of 60 x 18 pixels; W = 61, H = 19.
const TRect kCell{100, 20, 160, 38};

TEST(TextAusrichten, Placements) {
    const struct {
        const char* name;
        TRect rect;
        int dx, dy;
        const char* text;
        THAusrichtung h;
        int v;
        // The position and the text. In wide_center_clamped (61 - 77) / 2 is negative, so x stays
        // on the cell's left edge, 100; in low_cell_clamped (7 - 13) / 2 leaves y at 0 in the same
        // way.
        TDrawn expected;
    } cases[] = {
        {"left_indent", kCell, 5, 0, "AB", hLeft, 1, {105, 23, "AB"}},  // (19-13)/2 = 3
        {"center", kCell, 5, 0, "AB", hCenter, 1, {123, 23, "AB"}},     // (61-14)/2 = 23
        {"right", kCell, 5, 0, "AB", hRight, 1, {142, 23, "AB"}},       // 61-14-5 = 42
        {"top", kCell, 5, 2, "AB", hLeft, 0, {105, 22, "AB"}},
        {"bottom", kCell, 5, 2, "AB", hLeft, 2, {105, 24, "AB"}},  // 19-13-2
        {"wide_center_clamped", kCell, 5, 0, "ABCDEFGHIJK", hCenter, 1, {100, 23, "ABCDEFGHIJK"}},
        {"wide_right_clamped", kCell, 5, 0, "ABCDEFGHIJK", hRight, 1, {100, 23, "ABCDEFGHIJK"}},
        {"negative_indent", kCell, -8, 0, "AB", hLeft, 1, {100, 23, "AB"}},
        {"low_cell_clamped", TRect{0, 0, 50, 6}, 0, 0, "A", hLeft, 1, {0, 0, "A"}},
        {"center_odd_space", TRect{0, 0, 10, 18}, 0, 0, "A", hCenter, 1, {2, 3, "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingCanvas canvas;
        TextAusrichten(canvas, c.rect, c.dx, c.dy, c.text, c.h, c.v);
        // Ends the test before drawn[0] is read from an empty list.
        ASSERT_EQ(canvas.drawn.size(), 1u);
        EXPECT_EQ(canvas.drawn[0], c.expected);
    }
}

// 21 pixels of text start at 100 + 61 - 21 - 5 = 135 and end at 156, which is 160 + 1 - 5.
TEST(TextAusrichten, RightEndLiesIndentLeftOfRightPlusOne) {
    TRecordingCanvas canvas;
    TextAusrichten(canvas, kCell, 5, 0, "ABC", hRight, 1);
    EXPECT_EQ(canvas.drawn[0].x + canvas.TextWidth("ABC"), kCell.Right + 1 - 5);
}

// In two_lines each line gets 36 / 2 = 18 pixels and is placed like a cell of its own: 40 + 3 = 43
// and 58 + 3 = 61.
TEST(TextZeilenAusrichten, Lines) {
    const struct {
        const char* name;
        TRect rect;
        int zeilen;
        const char* text;
        std::vector<TDrawn> expected;
    } cases[] = {
        // 36 / 3 = 12 pixels a line; (13 - 13) / 2 = 0 vertically.
        {"fewer_parts_fill_lowest",
         TRect{0, 0, 70, 36},
         3,
         "Kopf",
         {{5, 0, ""}, {5, 12, ""}, {5, 24, "Kopf"}}},
        {"surplus_parts_dropped",
         TRect{0, 0, 70, 36},
         3,
         "A;B;C;D",
         {{5, 0, "A"}, {5, 12, "B"}, {5, 24, "C"}}},
        {"two_lines", TRect{10, 40, 80, 76}, 2, "Art;Nr", {{15, 43, "Art"}, {15, 61, "Nr"}}},
        // 18 / 4 = 4 pixels a line; the lowest 2 rows stay empty; y clamps to the line top.
        {"rest_rows_unused",
         TRect{0, 0, 70, 18},
         4,
         "a;b;c;d",
         {{5, 0, "a"}, {5, 4, "b"}, {5, 8, "c"}, {5, 12, "d"}}},
        {"one_line", TRect{0, 0, 70, 18}, 1, "x;y", {{5, 3, "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingCanvas canvas;
        TextZeilenAusrichten(canvas, c.rect, 5, c.zeilen, c.text, hLeft, ';');
        // Compares the whole list, so the order of the lines and the drawings of empty texts count
        // too.
        EXPECT_EQ(canvas.drawn, c.expected);
    }
}

// Cutting: room is the cell's 60 pixels less the indent; the recording canvas
// gives 7 pixels a character, the sign "…" included.
TEST(TextAusrichten, CutTextsEndInTheSignAndStayInTheCell) {
    // The same sign in both encodings, one byte in Windows-1252 and three in UTF-8.
    const std::string_view punkte = "\x85", punkteUtf8 = "\xE2\x80\xA6";
    const struct {
        const char* name;
        TRect rect;
        int dx;
        std::string_view text;
        THAusrichtung h;
        TZeichensatz satz;
        // A cut text comes as two drawings, the kept part and then the sign: 105 + 6 * 7 = 147.
        // Centered, the 49 pixels start at 100 + (61 - 49) / 2 = 106; the indent does not shift
        // them but still narrows the room to 55.
        std::vector<TDrawn> expected;
    } cases[] = {
        {"fits_whole", kCell, 5, "ABCDEFG", hLeft, TZeichensatz::Cp1252, {{105, 23, "ABCDEFG"}}},
        // 77 > 55: six characters and the sign, 49 pixels.
        {"left",
         kCell,
         5,
         "ABCDEFGHIJK",
         hLeft,
         TZeichensatz::Cp1252,
         {{105, 23, "ABCDEF"}, {147, 23, std::string(punkte)}}},
        {"right",
         kCell,
         5,
         "ABCDEFGHIJK",
         hRight,
         TZeichensatz::Cp1252,
         {{107, 23, "ABCDEF"}, {149, 23, std::string(punkte)}}},
        {"center",
         kCell,
         5,
         "ABCDEFGHIJK",
         hCenter,
         TZeichensatz::Cp1252,
         {{106, 23, "ABCDEF"}, {148, 23, std::string(punkte)}}},
        // Right-aligned without indent a text ends on Right + 1; cut, it ends on Right.
        {"right_without_indent",
         kCell,
         0,
         "ABCDEFGH",
         hRight,
         TZeichensatz::Cp1252,
         {{104, 23, "ABCDEFGH"}}},
        {"utf8_at_a_character_boundary",
         kCell,
         5,
         "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96",
         hLeft,
         TZeichensatz::Utf8,
         {{105, 23, "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C"},
          {147, 23, std::string(punkteUtf8)}}},
        {"only_the_sign",
         TRect{0, 0, 15, 18},
         5,
         "ABC",
         hLeft,
         TZeichensatz::Cp1252,
         {{5, 3, ""}, {5, 3, std::string(punkte)}}},
        {"not_even_the_sign", TRect{0, 0, 10, 18}, 5, "ABC", hLeft, TZeichensatz::Cp1252, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingCanvas canvas;
        // Has to precede the drawing, as the encoding decides the bytes of the sign and where a
        // character ends.
        canvas.SetZeichensatz(c.satz);
        TextAusrichten(canvas, c.rect, c.dx, 0, c.text, c.h, 1, true);
        EXPECT_EQ(canvas.drawn, c.expected);
        // Holds for the kept part and for the sign, whatever the table expects.
        for (const TDrawn& d : canvas.drawn)
            EXPECT_LE(d.x + canvas.TextWidth(d.text), c.rect.Right) << d;
    }
}

// Only the line that is too wide is cut: 17 characters need 119 of 55 pixels, while "Art" stays
// one drawing.
TEST(TextZeilenAusrichten, CutLineByLine) {
    TRecordingCanvas canvas;
    TextZeilenAusrichten(canvas, TRect{100, 0, 160, 36}, 5, 2, "Art;Nummer des Feldes", hLeft, ';',
                         true);
    EXPECT_EQ(canvas.drawn,
              (std::vector<TDrawn>{{105, 3, "Art"}, {105, 21, "Nummer"}, {147, 21, "\x85"}}));
}

}  // namespace
