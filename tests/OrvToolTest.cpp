#include <gtest/gtest.h>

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
        ASSERT_EQ(canvas.drawn.size(), 1u);
        EXPECT_EQ(canvas.drawn[0], c.expected);
    }
}

TEST(TextAusrichten, RightEndLiesIndentLeftOfRightPlusOne) {
    TRecordingCanvas canvas;
    TextAusrichten(canvas, kCell, 5, 0, "ABC", hRight, 1);
    EXPECT_EQ(canvas.drawn[0].x + canvas.TextWidth("ABC"), kCell.Right + 1 - 5);
}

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
        EXPECT_EQ(canvas.drawn, c.expected);
    }
}

}  // namespace
