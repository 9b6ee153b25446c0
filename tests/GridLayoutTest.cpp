// The grid geometry without widgets: a table of layouts, each checked by one
// helper against its expected values and against positions summed up column
// by column.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TGridLayout.h"

// Printed by GoogleTest when a comparison of cells fails. It stays outside the unnamed namespace
// because GoogleTest finds it by argument-dependent lookup, which searches the namespace of
// TGridCoord and not the unnamed one.
std::ostream& operator<<(std::ostream& os, const TGridCoord& c) {
    return os << "{" << c.X << ", " << c.Y << "}";
}

namespace {

struct TPunkt {
    int x, y;
    // {-1, -1} where the pixel meets no cell.
    TGridCoord zelle;
};

// Designated initialisers fill the rows, so the members must keep this order. aufbau is given the
// view's size because the scrolling calls need it, and the checks afterwards use the same size.
struct TLayoutFall {
    const char* name;
    std::function<void(TGridLayout&, int breite, int hoehe)> aufbau;
    int breite, hoehe;  // of the view
    int leftCol, topRow, fullCols, fullRows, maxLeftCol, maxTopRow;
    std::vector<std::pair<int, TPixel>> colX, rowY;
    std::vector<TPunkt> punkte;
};

// ColX as the sum of the columns between it and the first scrolling column.
TPixel ColXGezaehlt(const TGridLayout& l, int col) {
    TPixel x = 0;
    for (int c = 0; c < std::min(col, l.FixedCols()); ++c) x += l.ColWidth(c) + TGridLayout::kLine;
    if (col < l.FixedCols()) return x;
    for (int c = l.LeftCol(); c < col; ++c) x += l.ColWidth(c) + TGridLayout::kLine;
    // At most one of these two loops runs. Columns scrolled off lie left of the first scrolling
    // position: with 52 pixels of fixed columns, LeftCol 5 and columns that take 65, column 2
    // stands at 52 - 3 * 65 = -143.
    for (int c = col; c < l.LeftCol(); ++c) x -= l.ColWidth(c) + TGridLayout::kLine;
    return x;
}

void PruefeLayout(const TGridLayout& l, const TLayoutFall& f) {
    EXPECT_EQ(l.LeftCol(), f.leftCol);
    EXPECT_EQ(l.TopRow(), f.topRow);
    EXPECT_EQ(l.FullVisibleCols(f.breite), f.fullCols);
    EXPECT_EQ(l.FullVisibleRows(f.hoehe), f.fullRows);
    EXPECT_EQ(l.MaxLeftCol(f.breite), f.maxLeftCol);
    EXPECT_EQ(l.MaxTopRow(f.hoehe), f.maxTopRow);
    for (const auto& [col, x] : f.colX) EXPECT_EQ(l.ColX(col), x) << "column " << col;
    for (const auto& [row, y] : f.rowY) EXPECT_EQ(l.RowY(row), y) << "row " << row;
    for (const TPunkt& p : f.punkte) {
        const TGridCoord zelle = l.CellAt(p.x, p.y, f.breite, f.hoehe);
        EXPECT_EQ(zelle, p.zelle) << "at " << p.x << ", " << p.y;
        if (zelle.X < 0) continue;
        EXPECT_LE(l.ColX(zelle.X), p.x);
        // The line after a cell counts as part of it, so neighbouring cells leave no gap: with the
        // default sizes pixel 64 still belongs to column 0 and 65 starts column 1.
        EXPECT_LT(p.x, l.ColX(zelle.X) + l.ColWidth(zelle.X) + TGridLayout::kLine);
        EXPECT_LE(l.RowY(zelle.Y), p.y);
        EXPECT_LT(p.y, l.RowY(zelle.Y) + l.RowHeight(zelle.Y) + TGridLayout::kLine);
    }
    // The fixed columns, those in view and the last against a plain sum.
    std::vector<int> cols{l.ColCount() - 1, std::max(l.LeftCol() - 1, 0)};
    for (int c = 0; c < l.FixedCols(); ++c) cols.push_back(c);
    // Two more than the full columns reach the partly visible one and the one behind it, cut off
    // at the last column.
    for (int c = l.LeftCol(); c < std::min(l.ColCount(), l.LeftCol() + f.fullCols + 2); ++c)
        cols.push_back(c);
    for (int c : cols) EXPECT_EQ(l.ColX(c), ColXGezaehlt(l, c)) << "column " << c;
}

const std::vector<TLayoutFall>& Faelle() {
    static const std::vector<TLayoutFall> faelle{
        {.name = "defaults: 5 x 5 cells of 64 x 24, one fixed column and row",
         .aufbau = [](TGridLayout&, int, int) {},
         .breite = 200,
         .hoehe = 100,
         .leftCol = 1,
         .topRow = 1,
         .fullCols = 2,
         .fullRows = 3,
         .maxLeftCol = 3,
         .maxTopRow = 2,
         .colX = {{0, 0}, {1, 65}, {2, 130}, {3, 195}},
         .rowY = {{0, 0}, {1, 25}, {4, 100}},
         .punkte = {{10, 10, {0, 0}},
                    {64, 24, {0, 0}},  // the line right of and below a cell is its own
                    {65, 25, {1, 1}},
                    {199, 99, {3, 3}},
                    {200, 50, {-1, -1}},  // outside the view
                    {50, -1, {-1, -1}}}},
        {.name = "a view larger than the cells",
         .aufbau =
             [](TGridLayout& l, int, int) {
                 // Three columns of 65 end at 195 and three rows of 25 at 75, so pixels from there
                 // on meet no cell although they lie inside the view.
                 l.SetColCount(3);
                 l.SetRowCount(3);
             },
         .breite = 500,
         .hoehe = 300,
         .leftCol = 1,
         .topRow = 1,
         .fullCols = 2,
         .fullRows = 2,
         .maxLeftCol = 1,
         .maxTopRow = 1,
         .colX = {{2, 130}},
         .rowY = {{2, 50}},
         .punkte = {{194, 74, {2, 2}}, {195, 10, {-1, -1}}, {10, 75, {-1, -1}}}},
        {.name = "ten million rows, a few of their own height, scrolled",
         .aufbau =
             [](TGridLayout& l, int, int hoehe) {
                 l.SetRowCount(10'000'001);
                 l.SetDefaultRowHeight(18);
                 l.SetRowHeight(0, 36);
                 l.SetRowHeight(5, 50);
                 // Counts for the last possible top row: below the 37 pixels of row 0 there are
                 // 163 left, and five rows of 19, this one with 41 and the last with 19 take 155.
                 // One row more would need 174, so MaxTopRow is 9,999,994.
                 l.SetRowHeight(9'999'999, 40);
                 l.SetTopRow(3, hoehe);
             },
         .breite = 300,
         .hoehe = 200,
         .leftCol = 1,
         .topRow = 3,
         .fullCols = 3,
         .fullRows = 6,
         .maxLeftCol = 2,
         .maxTopRow = 9'999'994,
         .colX = {},
         .rowY = {{0, 0}, {2, 18}, {3, 37}, {5, 75}, {6, 126}, {9, 183}},
         .punkte = {{10, 36, {0, 0}},
                    {10, 37, {0, 3}},
                    {100, 125, {1, 5}},
                    {100, 126, {1, 6}},
                    {299, 199, {4, 9}}}},
        {.name = "ten million rows after Ctrl+End",
         .aufbau =
             [](TGridLayout& l, int breite, int hoehe) {
                 l.SetRowCount(10'000'001);
                 l.SetDefaultRowHeight(18);
                 l.SetRowHeight(0, 36);
                 // Scrolled off in the end, yet its 32 extra pixels still count: row 1 is expected
                 // at 37 - 9,999,993 * 19 - 32.
                 l.SetRowHeight(5, 50);
                 l.SetRowHeight(9'999'999, 40);
                 l.ScrollInView({4, 10'000'000}, breite, hoehe);
             },
         .breite = 300,
         .hoehe = 200,
         .leftCol = 2,
         .topRow = 9'999'994,
         .fullCols = 3,
         .fullRows = 7,
         .maxLeftCol = 2,
         .maxTopRow = 9'999'994,
         .colX = {{4, 195}},
         .rowY = {{1, 37 - 9'999'993LL * 19 - 32}, {9'999'999, 132}, {10'000'000, 173}},
         .punkte = {{250, 191, {4, 10'000'000}},
                    {250, 192, {-1, -1}},
                    {250, 172, {4, 9'999'999}},
                    {299, 100, {-1, -1}}}},
        {.name = "4000 columns of 600,000 pixels after Ctrl+End",
         .aufbau =
             [](TGridLayout& l, int breite, int hoehe) {
                 l.SetColCount(4001);
                 std::vector<int> widths(4001, 600'000);
                 widths[0] = 40;
                 l.SetColWidths(widths);
                 // A column wider than the view cannot fit, so it becomes LeftCol itself and
                 // FullVisibleCols is 0. Column 1 then stands at 41 - 3999 * 600,001 =
                 // -2,399,403,958, below the range of a 32-bit int.
                 l.ScrollInView({4000, 1}, breite, hoehe);
             },
         .breite = 800,
         .hoehe = 200,
         .leftCol = 4000,
         .topRow = 1,
         .fullCols = 0,
         .fullRows = 4,
         .maxLeftCol = 4000,
         .maxTopRow = 1,
         .colX = {{0, 0}, {4000, 41}, {3999, 41 - 600'001}, {1, 41 - 3999LL * 600'001}},
         .rowY = {},
         .punkte = {{20, 30, {0, 1}}, {799, 30, {4000, 1}}}},
        {.name = "4000 columns of 600,000 pixels from the start",
         .aufbau =
             [](TGridLayout& l, int, int) {
                 l.SetColCount(4001);
                 // The default also widens fixed column 0, which alone fills the view, so pixel
                 // 799 still hits it. Column 4000 stands at 4000 * 600,001 = 2,400,004,000, above
                 // the range of a 32-bit int.
                 l.SetDefaultColWidth(600'000);
             },
         .breite = 800,
         .hoehe = 200,
         .leftCol = 1,
         .topRow = 1,
         .fullCols = 0,
         .fullRows = 4,
         .maxLeftCol = 4000,
         .maxTopRow = 1,
         .colX = {{4000, 600'001 + 3999LL * 600'001}},
         .rowY = {},
         .punkte = {{799, 30, {0, 1}}}},
        {.name = "two fixed columns and rows of their own size, scrolled",
         .aufbau =
             [](TGridLayout& l, int breite, int hoehe) {
                 l.SetColCount(10);
                 l.SetRowCount(10);
                 l.SetFixedCols(2);
                 l.SetFixedRows(2);
                 l.SetColWidth(0, 30);
                 l.SetColWidth(1, 20);
                 l.SetRowHeight(0, 30);
                 l.SetRowHeight(1, 20);
                 // The fixed columns take 31 + 21 = 52 pixels. Column 4 would span -13 to 51 and
                 // so lies under them; pixel 40 has to find fixed column 1 instead.
                 l.SetLeftCol(5, breite);
                 l.SetTopRow(4, hoehe);
             },
         .breite = 300,
         .hoehe = 150,
         .leftCol = 5,
         .topRow = 4,
         .fullCols = 3,
         .fullRows = 3,
         .maxLeftCol = 7,
         .maxTopRow = 7,
         .colX = {{1, 31}, {2, 52 - 3 * 65}, {4, 52 - 65}, {5, 52}, {6, 117}},
         .rowY = {{1, 31}, {3, 52 - 25}, {4, 52}, {5, 77}},
         .punkte = {{40, 10, {1, 0}},
                    {40, 51, {1, 1}},
                    {52, 52, {5, 4}},
                    {10, 100, {0, 5}},
                    {200, 10, {7, 0}}}},
        {.name = "300,000 columns set at once, then one changed",
         .aufbau =
             [](TGridLayout& l, int breite, int hoehe) {
                 l.SetColCount(300'001);
                 std::vector<int> widths(300'001);
                 for (std::size_t c = 0; c < widths.size(); ++c)
                     widths[c] = 40 + static_cast<int>(c % 7);
                 l.SetColWidths(widths);
                 // Changed after the widths were set at once, so the positions behind it must move
                 // too: column 150,001 starts at 170 + 201 = 371.
                 l.SetColWidth(150'000, 200);
                 // Scrolls just as far as needed: column 0 takes 41, columns 149,997 to 149,999
                 // take 42 + 43 + 44, and 150,000 takes 201, together 371 of 400. Column 149,996
                 // with its 41 would make 412, so LeftCol is 149,997.
                 l.ScrollInView({150'000, 1}, breite, hoehe);
             },
         .breite = 400,
         .hoehe = 100,
         .leftCol = 149'997,
         .topRow = 1,
         .fullCols = 4,
         .fullRows = 3,
         .maxLeftCol = 299'993,
         .maxTopRow = 2,
         .colX = {{150'000, 170}, {150'001, 371}},
         .rowY = {},
         .punkte = {{399, 10, {150'001, 0}}, {198, 10, {150'000, 0}}, {41, 99, {149'997, 3}}}},
    };
    return faelle;
}

TEST(GridLayout, Table) {
    for (const TLayoutFall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        // A new layout for each row, so no size or scroll position carries over.
        TGridLayout l;
        f.aufbau(l, f.breite, f.hoehe);
        PruefeLayout(l, f);
    }
}

TEST(GridLayout, SizesStayInRange) {
    TGridLayout l;
    l.SetColWidth(1, -5);
    l.SetColWidth(2, 1 << 30);
    l.SetRowHeight(1, 1 << 30);
    EXPECT_EQ(l.ColWidth(1), 0);
    EXPECT_EQ(l.ColWidth(2), TGridLayout::kMaxSize);
    EXPECT_EQ(l.RowHeight(1), TGridLayout::kMaxSize);
    // Column 1 of width 0 still takes its one-pixel line, hence the 1 between the 65 of column 0
    // and the widest column.
    EXPECT_EQ(l.ColX(3), 65 + 1 + TGridLayout::kMaxSize + 1);
}

}  // namespace
