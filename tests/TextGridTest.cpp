/*
 * Drives a TTextGrid the way a program and its user would and checks what comes back: property
 * values, selection, scroll position, copied text, tooltips and painted pixels. Cell texts reach
 * the grid through callbacks, which the small fixture backs with a map, so a case changes a cell
 * by changing the map. Mouse positions are worked out from the grid's own layout, so they hold for
 * cells that are scrolled into view. Both fixtures show the grid and wait until it is exposed
 * before events are sent. Painting is judged by rendering the viewport into an image and comparing
 * areas, finding the box of text pixels or sampling colours. The last part counts allocations
 * during a repeated paint.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <charconv>
#include <map>
#include <optional>

#include "Orv_grid.h"
#include "Zuweisungen.h"

namespace {

// Counts repaint requests.
class TZaehlGrid : public TTextGrid {
  public:
    // The setters reach this override through the virtual call, so the count covers requests made
    // inside the base class. The base is still called, so the grid behaves as it would without the
    // counter.
    void Invalidate() override {
        ++invalidations;
        TTextGrid::Invalidate();
    }
    // Requests, not paints: Qt may merge several requests into one paint event, so counting paints
    // would not show which setter asked.
    int invalidations = 0;
};

// The first two writes repeat the values a new grid already has, left aligned and an indent of 0,
// and so must not count. The next two differ and add one request each. Setting the callback adds
// none.
TEST(TextGrid, WritesRepaintOnlyOnChange) {
    TZaehlGrid grid;
    grid.SetAusrichtung(hLeft);
    grid.SetDeltaX(0);
    EXPECT_EQ(grid.invalidations, 0);
    grid.SetAusrichtung(hRight);
    grid.SetDeltaX(5);
    EXPECT_EQ(grid.invalidations, 2);
    grid.SetOnGetText([](int, int, std::string&, THAusrichtung&, int&) {});
    EXPECT_EQ(grid.invalidations, 2);
    grid.SetTitelStrings({"a", "b"});
    EXPECT_EQ(grid.invalidations, 3);
    grid.TitelStrings().push_back("c");  // through the list itself: no repaint
    EXPECT_EQ(grid.invalidations, 3);
    EXPECT_EQ(grid.TitelStrings().size(), 3u);
}

// 0, 10 and -1 lie outside the accepted range and 1 is the value already held. All four must leave
// both the value and the repaint count alone, so the count is exactly 1 after the later change to
// 3.
TEST(TextGrid, TitelZeilenRules) {
    TZaehlGrid grid;
    for (int bad : {0, 10, -1, 1}) grid.SetTitelZeilen(bad);
    EXPECT_EQ(grid.TitelZeilen(), 1);
    EXPECT_EQ(grid.invalidations, 0);
    grid.SetTitelZeilen(3);
    EXPECT_EQ(grid.TitelZeilen(), 3);
    EXPECT_EQ(grid.invalidations, 1);
    EXPECT_EQ(grid.RowHeights(0), grid.DefaultRowHeight());  // the owner sizes the title row
}

// With six columns the valid numbers are 0 to 5, so 6 is the first one past the end. The column
// width setter and getter act on whichever column is current here, column 4 at that point.
TEST(TextGrid, SpalteAndSpaltenWeite) {
    TTextGrid grid;
    grid.SetColCount(6);
    grid.SetSpalte(4);
    EXPECT_EQ(grid.Spalte(), 4);
    grid.SetSpalte(6);  // not a column: ignored
    grid.SetSpalte(-1);
    EXPECT_EQ(grid.Spalte(), 4);
    grid.SetSpaltenWeite(77);
    EXPECT_EQ(grid.ColWidths(4), 77);
    EXPECT_EQ(grid.SpaltenWeite(), 77);
    grid.SetColCount(3);
    // This read matters to the next check: the current column was 4, three columns leave 2 as the
    // last one, and reading stores that 2. Going back to six columns therefore does not bring the
    // 4 back.
    EXPECT_EQ(grid.Spalte(), 2);
    grid.SetColCount(6);
    EXPECT_EQ(grid.Spalte(), 2);  // stored back when read
}

// A new grid has one fixed column and one fixed row. A count of 1 would leave no cell to scroll,
// so the fixed number drops to 0, and a later larger count does not restore it.
TEST(TextGrid, ColCountAtOrBelowFixedLowersFixed) {
    TTextGrid grid;
    grid.SetColCount(1);
    EXPECT_EQ(grid.FixedCols(), 0);
    grid.SetColCount(4);
    EXPECT_EQ(grid.FixedCols(), 0);  // not raised again
    grid.SetRowCount(1);
    EXPECT_EQ(grid.FixedRows(), 0);
}

// The box around the pixels of a cell that differ from its background.
QRect Ink(const QImage& image, const QRect& cell) {
    // One pixel inside the top left corner stands for the background, so the text must not cover
    // that pixel.
    const QRgb back = image.pixel(cell.left() + 1, cell.top() + 1);
    QRect box;
    // The edges are left out so that grid lines and cell borders do not count as text. For a cell
    // from x = 0 to x = 9 the loop looks at 1 to 7.
    for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
            if (image.pixel(x, y) != back) box |= QRect(x, y, 1, 1);
    // Uniting with a null rectangle yields the other one, so the box starts at the first differing
    // pixel. It stays null, and so empty, when no pixel differs.
    return box;
}

// The title row is 36 pixels high for two lines of 18. Cutting 18 pixels off the bottom or the top
// of a title cell therefore leaves exactly one line to look for text in.
TEST(TextGrid, PaintsTitlesCallbackTextsAndEmptyCells) {
    TTextGrid grid;
    grid.resize(400, 200);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    grid.setFont(font);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetDefaultColWidth(80);
    grid.SetDefaultRowHeight(18);
    grid.SetRowHeights(0, 36);
    grid.SetDeltaX(5);
    grid.SetTitelZeilen(2);
    // The list is indexed by column, so the empty first entry belongs to the fixed column 0. The
    // semicolon parts the lines of a title.
    grid.SetTitelStrings({"", "Art;Nr", "Nr"});
    // Row 0 is left untouched here, so its texts come from the title strings. Cells that match no
    // case keep an empty value and the grid's own alignment.
    grid.SetOnGetText([](int col, int row, std::string& value, THAusrichtung& a, int&) {
        if (row == 1 && col == 1) value = "links";
        if (row == 1 && col == 2) {
            value = "mitte";
            a = hCenter;
        }
        if (row == 1 && col == 3) {
            value = "rechts";
            a = hRight;
        }
    });
    grid.setFrameShape(QFrame::NoFrame);
    grid.show();
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);

    auto cell = [&](int col, int row) {
        // Layout positions are viewport coordinates, the same ones the rendered image uses, so no
        // offset has to be added.
        const TGridLayout& l = grid.Layout();
        return QRect(l.ColX(col), l.RowY(row), l.ColWidth(col), l.RowHeight(row));
    };
    // Two-line title: ink in the upper and the lower half; one-part title only below.
    const QRect artNr = cell(1, 0);
    EXPECT_FALSE(Ink(image, artNr.adjusted(0, 0, 0, -18)).isEmpty());
    EXPECT_FALSE(Ink(image, artNr.adjusted(0, 18, 0, 0)).isEmpty());
    const QRect nr = cell(2, 0);
    EXPECT_TRUE(Ink(image, nr.adjusted(0, 0, 0, -18)).isEmpty());
    EXPECT_FALSE(Ink(image, nr.adjusted(0, 18, 0, 0)).isEmpty());

    const QRect links = Ink(image, cell(1, 1));
    // The text starts after the indent of 5. The margin of 2 allows for the blank space a glyph
    // may carry at its side; the right aligned cell is checked the same way from its other edge.
    EXPECT_NEAR(links.left(), cell(1, 1).left() + 5, 2);
    const QRect mitte = Ink(image, cell(2, 1));
    EXPECT_NEAR(mitte.center().x(), cell(2, 1).center().x(), 3);
    const QRect rechts = Ink(image, cell(3, 1));
    EXPECT_NEAR(rechts.right(), cell(3, 1).right() - 5, 2);
    EXPECT_TRUE(Ink(image, cell(2, 2)).isEmpty());  // no text: background only
    EXPECT_EQ(grid.CellText(1, 0), "Art;Nr");
    EXPECT_EQ(grid.CellText(3, 1), "rechts");
}

// The title strings belong to a fixed first row. Once no row is fixed, row 0 is a data cell like
// the others, and without a callback its text is empty.
TEST(TextGrid, WithoutFixedRowsRowZeroIsOrdinary) {
    TTextGrid grid;
    grid.SetTitelStrings({"T0", "T1"});
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.CellText(1, 0), "");
}

// A grid of ten million rows and 500 columns, driven by keys and the mouse.
class GrosserGrid : public ::testing::Test {
  protected:
    // SetOptions replaces the whole set, so the line options are listed again beside range
    // selection, which Shift and dragging need, and column sizing, which the border drag needs.
    // Waiting for exposure gives the viewport its real size before page and scroll positions
    // depend on it.
    void SetUp() override {
        grid.resize(800, 600);
        grid.SetColCount(500);
        grid.SetRowCount(10'000'000);
        grid.SetDefaultColWidth(40);
        grid.SetDefaultRowHeight(18);
        grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                        goRangeSelect | goColSizing);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&grid, static_cast<Qt::Key>(key), mods);
    }
    // The point is meant for a mouse event, so the cell has to be in view. Layout positions are
    // wider than int, and only near the visible area is the cast sure to keep the value.
    QPoint CellCenter(int col, int row) const {
        const TGridLayout& l = grid.Layout();
        return {static_cast<int>(l.ColX(col)) + l.ColWidth(col) / 2,
                static_cast<int>(l.RowY(row)) + l.RowHeight(row) / 2};
    }
    // Rows shown in full at the present scroll position. The paging checks use this instead of a
    // fixed number, because the viewport height depends on the style's scroll bars.
    [[nodiscard]] int FullRows() const {
        return grid.Layout().FullVisibleRows(grid.viewport()->height());
    }
    TTextGrid grid;
};

// Row 0 and column 0 are fixed, so the cursor starts at 1, 1 and cannot go above it. Ctrl with End
// or Home goes to a corner of the data; End or Home alone stays in the row.
TEST_F(GrosserGrid, KeyboardMovesAndScrolls) {
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);  // stops at the first scrolling row
    EXPECT_EQ(grid.Row(), 1);

    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Col(), 499);
    EXPECT_EQ(grid.Row(), 9'999'999);
    EXPECT_EQ(grid.TopRow(), grid.verticalScrollBar()->maximum());
    // The last row is the last one shown in full: with 20 full rows the top row would be
    // 9,999,980. That is also the scroll bar's maximum, so the user cannot scroll past it.
    EXPECT_EQ(grid.TopRow() + FullRows() - 1, 9'999'999);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.TopRow());
    // Paints at the far end, where row positions counted from the top of the grid would be near
    // 190 million pixels.
    grid.viewport()->repaint();

    Key(Qt::Key_PageUp);
    EXPECT_EQ(grid.Row(), 9'999'999 - FullRows());
    Key(Qt::Key_Home);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
    Key(Qt::Key_PageDown);
    // A page is the number of full rows, so from row 1 with 20 full rows the cursor lands on 21,
    // mirroring the step back checked above.
    EXPECT_EQ(grid.Row(), 1 + FullRows());
    Key(Qt::Key_End);
    EXPECT_EQ(grid.Col(), 499);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.LeftCol());
}

// The rectangle is given as left, top, right, bottom. One step down and two to the right from 1, 1
// make it end at column 3, row 2. The plain Down afterwards starts from the focused cell, not from
// the far corner, and so gives row 2 in column 1.
TEST_F(GrosserGrid, ShiftExtendsTheSelection) {
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 2}));
    EXPECT_EQ(grid.Col(), 1);  // the focused cell stays where the selection began
    Key(Qt::Key_Down);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 1, 2}));
}

TEST_F(GrosserGrid, ClickAndDragSelect) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(3, 4));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCenter(2, 2));
    // A move has no button of its own, so the first argument says none and the held left button is
    // given separately; that is how the grid can tell a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, CellCenter(5, 6),
                     grid.viewport()->mapToGlobal(CellCenter(5, 6)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCenter(5, 6));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 5, 6}));
    // Clicks on fixed cells select nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(0, 3));
    // Column 2 is where the drag before began. The click on column 0 must leave it there.
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GrosserGrid, DragColumnBorderInFixedRow) {
    const TGridLayout& l = grid.Layout();
    // Position plus width is the first pixel after the cell, the grid line itself, which is where
    // a column is grabbed.
    const int border = l.ColX(2) + l.ColWidth(2);
    const QPoint from(border, l.RowHeight(0) / 2);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 0), grid.viewport()->mapToGlobal(from),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, from + QPoint(30, 0));
    // The column was 40 wide and the pointer moved 30 pixels to the right.
    EXPECT_EQ(grid.ColWidths(2), 70);
    EXPECT_EQ(grid.Row(), 1);  // no selection change
    // The same drag on a data row selects instead.
    const int before = grid.ColWidths(3);
    // At y = 60 the point lies below the title row, which is 18 pixels high, so the same border
    // must not be taken for a grip.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(l.ColX(3) + l.ColWidth(3), 60));
    EXPECT_EQ(grid.ColWidths(3), before);
}

TEST_F(GrosserGrid, WheelAndScrollBarScrollByRows) {
    // A wheel notch is 120 units, so -240 is two notches of three rows each: the top row goes from
    // 1 to 7.
    QWheelEvent down(QPointF(100, 100), grid.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.TopRow(), 7);
    grid.verticalScrollBar()->setValue(5'000'000);
    EXPECT_EQ(grid.TopRow(), 5'000'000);
    EXPECT_EQ(grid.Row(), 1);  // scrolling leaves the current cell
    // Row positions are relative to the view, so a cell five million rows down still has a small y
    // that a mouse event can carry.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(1, 5'000'002));
    EXPECT_EQ(grid.Row(), 5'000'002);
}

// Wheel and touchpad movement: a list of events and where the grid ends up.
struct TRadEreignis {
    // The first point is the movement in pixels, as touchpads report it, the second the wheel
    // angle in eighths of a degree, 120 to a notch. Negative values scroll down or to the right.
    QPoint pixel, winkel;
    Qt::KeyboardModifiers tasten = Qt::NoModifier;
};
// The expected top row and left column hold after the whole list of events; both start at 1,
// because row 0 and column 0 are fixed.
struct TRadFall {
    const char* name;
    std::vector<TRadEreignis> ereignisse;
    int topRow, leftCol;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const TRadFall& f, std::ostream* os) { *os << f.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RadTest : public GrosserGrid, public ::testing::WithParamInterface<TRadFall> {};

// The events of one case go to the same grid, so a remainder carried from one to the next shows in
// the final position. The scroll bars are compared too, since the wheel must move them along with
// the view.
TEST_P(RadTest, ScrollsByWholeRowsAndColumnsAndCarriesTheRest) {
    const QPointF at(100, 100);
    for (const TRadEreignis& e : GetParam().ereignisse) {
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), e.pixel, e.winkel, Qt::NoButton,
                          e.tasten, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &wheel);
    }
    EXPECT_EQ(grid.TopRow(), GetParam().topRow);
    EXPECT_EQ(grid.LeftCol(), GetParam().leftCol);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.TopRow());
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.LeftCol());
}

// A null point means that the device gave no pixel movement, which leaves the angle to decide.
const QPoint kKeine;
// A row takes 40 units of angle, a column 120. Two events of -20 make one row; three of -30 make
// 90, two rows with 10 left over. After -30 a +10 drops what was carried, so the last -30 stands
// alone below 40 and nothing moves. In the pixel case 50 pixels give two rows of 18 plus a line,
// while its angles, 40 in sum, would give just one; this shows that pixels take precedence.
INSTANTIATE_TEST_SUITE_P(
    TextGrid, RadTest,
    ::testing::Values(
        TRadFall{"a notch is three rows", {{kKeine, {0, -120}}}, 4, 1},
        TRadFall{"two notches up from the top stay there", {{kKeine, {0, 240}}}, 1, 1},
        TRadFall{"thirds of a notch add up", {{kKeine, {0, -20}}, {kKeine, {0, -20}}}, 2, 1},
        TRadFall{"a part below a row waits",
                 {{kKeine, {0, -30}}, {kKeine, {0, -30}}, {kKeine, {0, -30}}},
                 3,
                 1},
        TRadFall{"turning back drops what was carried",
                 {{kKeine, {0, -30}}, {kKeine, {0, 10}}, {kKeine, {0, -30}}},
                 1,
                 1},
        TRadFall{"pixels go by the row height",
                 {{{0, -10}, {0, -8}}, {{0, -10}, {0, -8}}, {{0, -30}, {0, -24}}},
                 3,
                 1},
        TRadFall{"the horizontal wheel moves a column a notch", {{kKeine, {-120, 0}}}, 1, 2},
        TRadFall{"Shift turns the wheel sideways",
                 {{kKeine, {0, -120}, Qt::ShiftModifier}, {kKeine, {0, -120}, Qt::ShiftModifier}},
                 1,
                 3},
        TRadFall{"sideways halves add up",
                 {{kKeine, {-60, 0}}, {kKeine, {-60, 0}}, {kKeine, {-60, 0}}},
                 1,
                 2},
        TRadFall{"sideways pixels go by the column width",
                 {{{-30, 0}, {-24, 0}}, {{-30, 0}, {-24, 0}}},
                 1,
                 2}));

// 4000 columns of 600,000 pixels plus a line each come to about 2.4 billion, more than a 32-bit
// int holds. Positions and scroll ranges must therefore not rest on an int sum of widths.
TEST(TextGrid, CtrlEndOverVeryWideColumns) {
    TTextGrid grid;
    grid.resize(800, 600);
    grid.SetColCount(4001);
    grid.SetRowCount(1000);
    grid.SetOptions(grid.Options() | goRangeSelect);
    std::vector<int> widths(4001, 600'000);
    widths[0] = 40;
    grid.SetColWidths(widths);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Col(), 4000);
    EXPECT_EQ(grid.Row(), 999);
    // No wide column fits the viewport whole, so the last one becomes the left column, and the
    // scroll bar has to reach it.
    EXPECT_EQ(grid.LeftCol(), 4000);
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 4000);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 4000);
    grid.viewport()->repaint();
    const int w = grid.viewport()->width(), h = grid.viewport()->height();
    const int y = static_cast<int>(grid.Layout().RowY(999)) + 5;
    // The middle of the view must be found inside the last column, although that column runs far
    // beyond the right edge.
    EXPECT_EQ(grid.Layout().CellAt(w / 2, y, w, h), (TGridCoord{4000, 999}));
    // Extending the selection by one column to the left brings that column into view. Column 4000
    // then starts behind the fixed column, 40 plus a line, and column 3999, 600,000 plus a line.
    QTest::keyClick(&grid, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(grid.LeftCol(), 3999);
    EXPECT_EQ(grid.Layout().ColX(4000), 41 + 600'001);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.LeftCol(), 1);
}

// A grid of four columns and a hundred rows whose texts come from a table.
class KleinerGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.resize(400, 200);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetColCount(4);
        grid.SetRowCount(100);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(18);
        grid.SetDeltaX(5);
        grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                        goRangeSelect | goColSizing);
        // The map is read at each call, so a case can change a text without setting the callback
        // again. A cell missing from the map keeps the value it came with.
        grid.SetOnGetText([this](int col, int row, std::string& value, THAusrichtung&, int&) {
            const auto it = zellen.find({col, row});
            if (it != zellen.end()) value = it->second;
        });
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // As in the large fixture, the cell has to be in view for the point to be of use to a mouse
    // event.
    [[nodiscard]] QPoint Mitte(int col, int row) const {
        const TGridLayout& l = grid.Layout();
        return {static_cast<int>(l.ColX(col)) + l.ColWidth(col) / 2,
                static_cast<int>(l.RowY(row)) + l.RowHeight(row) / 2};
    }
    // The first cell becomes current and Shift with the arrow keys extends from it, so left, top
    // is the focused cell. The ASSERT leaves only this helper; the calling test goes on after a
    // failure.
    void Markiere(int left, int top, int right, int bottom) {
        grid.SetCol(left);
        grid.SetRow(top);
        for (int c = left; c < right; ++c) QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
        for (int r = top; r < bottom; ++r) QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(grid.Selection(), (TGridRect{left, top, right, bottom}));
    }
    // Declared before the grid, so it is destroyed after it: the grid's callback reads this map.
    std::map<std::pair<int, int>, std::string> zellen;
    TTextGrid grid;
};

TEST_F(KleinerGrid, ToolTipShowsTheWholeTextOfACutCell) {
    const std::string genau = "genau";
    struct TFall {
        const char* name;
        std::string text;
        int breite;  // of the column, 0 leaves 60
        QString tipp;
    } faelle[] = {
        {"fits", "ab", 0, ""},
        {"cut", "abcdefghijklmnopqrst", 0, "abcdefghijklmnopqrst"},
        {"fits to the pixel", genau, grid.TextWidth(genau) + 5, ""},
        {"a pixel short", genau, grid.TextWidth(genau) + 4, "genau"},
        {"control characters and Windows-1252", "a\tb\r\n\xf6\x80", 20,
         QStringLiteral("a\u2409b\u240d\u240a\u00f6\u20ac")},
        {"empty", "", 1, ""},
    };
    // A text fits when its width plus the indent of 5 is no more than the column: at exactly that
    // width there is no tip, one pixel less gives one. Control characters appear as their Unicode
    // pictures, and bytes f6 and 80 as ö and €.
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name);
        zellen[{2, 3}] = f.text;
        // Each case sets the width, as the column otherwise keeps the one from the case before.
        grid.SetColWidths(2, f.breite > 0 ? f.breite : 60);
        EXPECT_EQ(grid.ToolTipText(Mitte(2, 3)), f.tipp);
    }
    // A title of several lines is measured line by line, and shown on one.
    grid.SetTitelZeilen(2);
    grid.SetRowHeights(0, 36);
    // As one line this might not fit, but each part alone does, so there is no tip. In the next
    // title the second part is too long, and the tip joins the parts with a blank in place of the
    // semicolon.
    zellen[{1, 0}] = "Art;Nr";
    EXPECT_EQ(grid.ToolTipText(Mitte(1, 0)), "");
    zellen[{1, 0}] = "Art;Nummer des Feldes";
    EXPECT_EQ(grid.ToolTipText(Mitte(1, 0)), "Art Nummer des Feldes");

    // Shown as plain text, even where it looks like markup.
    zellen[{2, 3}] = "<b>fett</b> oder nicht";
    // Sent directly to the viewport, so no hover delay has to pass. The escaped signs in the tip's
    // text show that Qt will not read the cell's content as markup.
    QHelpEvent help(QEvent::ToolTip, Mitte(2, 3), grid.viewport()->mapToGlobal(Mitte(2, 3)));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("&lt;b&gt;fett&lt;/b&gt; oder nicht"));
    QToolTip::hideText();
}

TEST_F(KleinerGrid, CopyQuotesCellsThatWouldMoveColumns) {
    // A tab, a quote, a line feed or a carriage return puts the cell in quotes, with inner quotes
    // doubled, so 5" Rohr becomes "5"" Rohr". The character 01 causes no quoting; its literal is
    // split because a following b would be read as another hex digit.
    const struct {
        const char* name;
        std::string wert;
        QString kopiert;
    } faelle[] = {
        {"plain", "Feld 1", "Feld 1"},
        {"tab", "a\tb", "\"a\tb\""},
        {"quote", "5\" Rohr", "\"5\"\" Rohr\""},
        {"line feed", "a\nb", "\"a\nb\""},
        {"carriage return", "a\rb", "\"a\rb\""},
        {"other control characters as they are",
         "a\x01"
         "b",
         "a\x01"
         "b"},
        {"Windows-1252", "M\xf6hre \x80", QStringLiteral("M\u00f6hre \u20ac")},
        {"empty", "", ""},
    };
    grid.SetCol(1);
    grid.SetRow(1);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        zellen[{1, 1}] = f.wert;
        // With one cell selected the text is that cell plus the line feed that ends each row, so
        // an empty cell still gives a line feed.
        EXPECT_EQ(grid.SelectionText(), f.kopiert + "\n");
    }
    // Two rows of two cells: tabs part the cells and a line feed ends each row. The empty cell
    // leaves nothing before its tab, and d" ends in three quotes, two for the doubled one and one
    // that closes.
    zellen = {{{1, 1}, "a\tb"}, {{2, 1}, "c"}, {{1, 2}, ""}, {{2, 2}, "d\""}};
    Markiere(1, 1, 2, 2);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\"a\tb\"\tc\n\t\"d\"\"\"\n");
}

TEST_F(KleinerGrid, CopyTakesItsOwnTextSourceAndTitlesAsShown) {
    grid.SetTitelZeilen(2);
    zellen = {{{1, 0}, "Art;Nr"}, {{2, 0}, "Nr"}, {{3, 0}, "A;B;C"},
              {{1, 1}, "X_Y"},    {{2, 1}, "1"},  {{3, 1}, "_"}};
    Markiere(1, 1, 3, 1);
    EXPECT_EQ(grid.SelectionText(), "X_Y\t1\t_\n");
    // With two title lines the parts that are shown are joined by a blank: A;B;C becomes A B, as
    // its third part has no line to stand on.
    EXPECT_EQ(grid.SelectionText(true), "Art Nr\tNr\tA B\nX_Y\t1\t_\n");
    // The copy source answers for the data cells; titles stay as shown.
    grid.SetOnGetCopyText([](int col, int row, std::string& value) {
        // The copy source starts from an empty value, not from the text on display. For row 1 it
        // gives X Y, the row number 1 and a blank, in place of X_Y, 1 and _.
        EXPECT_TRUE(value.empty());
        value = col == 1 ? "X Y" : col == 3 ? " " : std::to_string(row);
    });
    EXPECT_EQ(grid.SelectionText(), "X Y\t1\t \n");
    EXPECT_EQ(grid.SelectionText(true), "Art Nr\tNr\tA B\nX Y\t1\t \n");
    grid.SetTitelZeilen(1);
    // With a single title line the semicolon is ordinary text and is copied as it stands.
    EXPECT_EQ(grid.SelectionText(true), "Art;Nr\tNr\tA;B;C\nX Y\t1\t \n");
    grid.SetFixedRows(0);  // no title row: nothing to put first
    Markiere(1, 1, 3, 1);
    EXPECT_EQ(grid.SelectionText(true), "X Y\t1\t \n");
}

TEST_F(KleinerGrid, CtrlASelectsEveryCellThatIsNotFixed) {
    grid.SetTopRow(50);
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    // Column 0 and row 0 are fixed and stay out, which leaves columns 1 to 3 and rows 1 to 99.
    // That makes 99 line feeds in the copied text, one to a row.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 99}));
    EXPECT_EQ(grid.TopRow(), 50);  // the view stays
    zellen[{3, 99}] = "Ende";
    // The two cells before the last are empty, so just their tabs stand between the previous row
    // and the text.
    EXPECT_TRUE(grid.SelectionText().endsWith("\t\tEnde\n"));
    EXPECT_EQ(grid.SelectionText().count(u'\n'), 99);
}

TEST_F(KleinerGrid, ContextMenuActsOnTheSelectionOrOnTheCellClicked) {
    zellen = {{{1, 0}, "T1"}, {{2, 0}, "T2"}, {{1, 1}, "a"}, {{2, 1}, "b"}, {{3, 4}, "c"}};
    QStringList eigene;
    // The signal comes after the grid has put in its own entries and lets the owner append more.
    // The texts are noted at that moment, so the list also proves the order.
    QObject::connect(&grid, &TTextGrid::KontextMenue, &grid, [&](QMenu* menu) {
        menu->addAction(QStringLiteral("Suchen…"));
        for (QAction* a : menu->actions()) eigene << a->text();
    });
    // Press, context event and release follow each other as in a right click. The menu is found as
    // a child of the grid, which works because opening it returns at once instead of waiting for a
    // choice.
    auto menue = [&](QPoint at) {
        QTest::mousePress(grid.viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &event);
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, at);
        return grid.findChild<QMenu*>();
    };
    Markiere(1, 1, 2, 1);
    QMenu* menu = menue(Mitte(2, 1));  // inside the selection: it stays
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 1}));
    EXPECT_EQ(eigene, (QStringList{"Kopieren", "Kopieren mit Spaltentiteln", "Alles auswählen",
                                   "Suchen…"}));
    // Triggers by position, in the order checked just above: 0 copies, 1 copies with titles, 2
    // selects everything.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "T1\tT2\na\tb\n");
    menu->close();
    // A closed menu is deleted by a deferred event, which has to be delivered here; otherwise the
    // search for the next menu could find the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(grid.findChild<QMenu*>(), nullptr);

    menu = menue(Mitte(3, 4));  // outside: the cell clicked becomes current first
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 4, 3, 4}));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "c\n");
    menu->actions().at(2)->trigger();
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 99}));
    menu->close();
}

TEST_F(KleinerGrid, DoubleClickOnATitleBorderFitsTheColumnToTheRowsInView) {
    // The longest text in view sets the width. Row 80 holds a longer one, but a viewport 200
    // pixels high shows only about ten rows of 18, so that text must not count.
    const std::string lang = "ein recht langer Text";
    zellen = {{{2, 0}, "Nr"},
              {{2, 1}, "kurz"},
              {{2, 3}, lang},
              {{2, 80}, "ein noch viel, viel längerer Text, der nicht zu sehen ist"}};
    const TGridLayout& l = grid.Layout();
    // The point lies on the line right of the column and is worked out at each call, since the
    // border moves when the column is fitted.
    auto rand = [&](int col, int y) {
        return QPoint(static_cast<int>(l.ColX(col)) + l.ColWidth(col), y);
    };
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rand(2, 5));
    // The indent of 5 is kept free on both sides, hence 10 pixels more than the text.
    EXPECT_EQ(grid.ColWidths(2), grid.TextWidth(lang) + 10);
    // The title counts too; on a data row a double click only selects.
    zellen[{2, 0}] = "eine Überschrift, länger als jeder Wert";
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rand(2, 5));
    EXPECT_EQ(grid.ColWidths(2), grid.TextWidth(zellen[{2, 0}]) + 10);
    // y = 30 is below the title row of 18 pixels, so the column keeps the fixture's width of 60.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rand(1, 30));
    EXPECT_EQ(grid.ColWidths(1), 60);
}

// Renders the grid's viewport as it paints it.
QImage Bild(TTextGrid& grid) {
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    return image;
}

// The pixels of a rectangle, to compare two pictures there.
QImage Ausschnitt(const QImage& image, const QRect& r) { return image.copy(r); }

// Width and height leave out the grid line, so right() is the last pixel that belongs to the cell.
QRect Zelle(const TTextGrid& grid, int col, int row) {
    const TGridLayout& l = grid.Layout();
    return QRect(static_cast<int>(l.ColX(col)), static_cast<int>(l.RowY(row)), l.ColWidth(col),
                 l.RowHeight(row));
}

// Each case compares the area right of the cell with and without the text. Equal areas mean that
// the cut text left no pixel there, not even on the grid line.
TEST_F(KleinerGrid, CutTextsEndInTheSignAndDrawNothingRightOfTheCell) {
    const std::string lang = "WWWWWWWWWWWWWWWWWWWWWWWW";
    const struct {
        const char* name;
        int col, row, deltaX;
        THAusrichtung ausrichtung;
    } faelle[] = {
        {"left", 1, 1, 5, hLeft},
        {"right without indent", 1, 1, 0, hRight},
        {"centred", 2, 3, 5, hCenter},
        {"title of two lines, line by line", 1, 0, 5, hLeft},
    };
    grid.SetTitelZeilen(2);
    grid.SetRowHeights(0, 36);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        grid.SetDeltaX(f.deltaX);
        grid.SetAusrichtung(f.ausrichtung);
        // The map is emptied first, so the picture taken next shows the same settings without the
        // text and serves as the reference.
        zellen.clear();
        const QRect zelle = Zelle(grid, f.col, f.row);
        // Right of the cell: its grid line and the rest of the row.
        const QRect rechts(zelle.right() + 1, zelle.top(), grid.viewport()->width(),
                           zelle.height());
        grid.SetKuerzen(true);
        const QImage leer = Bild(grid);
        // In the title case only the second line is too long, so the cut has to be made for that
        // line while the first stays whole.
        zellen[{f.col, f.row}] = f.row == 0 ? "Art;" + lang : lang;
        const QImage gekuerzt = Bild(grid);
        EXPECT_EQ(Ausschnitt(gekuerzt, rechts), Ausschnitt(leer, rechts));
        // The cell is filled up to its right edge, the sign last.
        const QRect tinte = Ink(gekuerzt, zelle.adjusted(-1, -1, 1, 1));
        // The sign has to end within 12 pixels of the edge; a text cut far too early would fail
        // here.
        EXPECT_GE(tinte.right(), zelle.right() - 12);
        EXPECT_LE(tinte.right(), zelle.right());
        // A text that was cut must also offer its whole content as a tip.
        EXPECT_NE(grid.ToolTipText(Mitte(f.col, f.row)), "");
        // Without cutting the text crosses the grid line.
        grid.SetKuerzen(false);
        // The counter-check: the same text without cutting must change the area on the right,
        // which proves that the comparison above can notice an overflow.
        EXPECT_NE(Ausschnitt(Bild(grid), rechts), Ausschnitt(leer, rechts));
    }
}

TEST_F(KleinerGrid, Utf8CellsAreDrawnShownAndCopiedAsTheirCharacters) {
    // One text in two encodings: ö is f6 or c3 b6, the euro sign 80 or e2 82 ac. Once the
    // character set is switched, picture, width and copied text have to agree.
    const std::string cp1252 = "M\xf6hre \x80", utf8 = "M\xc3\xb6hre \xe2\x82\xac";
    grid.SetCol(1);
    grid.SetRow(1);
    grid.SetColWidths(1, 120);
    zellen[{1, 1}] = cp1252;
    const QImage soll = Bild(grid);
    // Measured before the switch, because the same call reads its bytes by the character set in
    // force.
    const int breite = grid.TextWidth(cp1252);
    EXPECT_EQ(grid.SelectionText(), QStringLiteral("M\u00f6hre \u20ac\n"));

    grid.SetZeichensatz(TZeichensatz::Utf8);
    EXPECT_EQ(grid.Zeichensatz(), TZeichensatz::Utf8);
    zellen[{1, 1}] = utf8;
    const QImage ist = Bild(grid);
    const QRect zelle = Zelle(grid, 1, 1);
    EXPECT_NEAR(Ink(ist, zelle).left(), Ink(soll, zelle).left(), 1);
    EXPECT_NEAR(Ink(ist, zelle).right(), Ink(soll, zelle).right(), 1);
    EXPECT_NEAR(grid.TextWidth(utf8), breite, 1);
    EXPECT_EQ(grid.SelectionText(), QStringLiteral("M\u00f6hre \u20ac\n"));
    zellen[{1, 1}] = "a\t\"b\" \xc3\xa4";
    EXPECT_EQ(grid.SelectionText(), QStringLiteral("\"a\t\"\"b\"\" \u00e4\"\n"));

    // Tooltips decode by the same set, control characters as their pictures.
    grid.SetColWidths(1, 20);
    // The same bytes are read twice: as UTF-8 the last five make two characters, ä and an
    // ellipsis, as Windows-1252 they make five. The narrow column makes sure that there is a tip.
    zellen[{1, 1}] = "a\tb \xc3\xa4\xe2\x80\xa6";
    EXPECT_EQ(grid.ToolTipText(Mitte(1, 1)), QStringLiteral("a\u2409b \u00e4\u2026"));
    grid.SetZeichensatz(TZeichensatz::Cp1252);
    EXPECT_EQ(grid.ToolTipText(Mitte(1, 1)),
              QStringLiteral("a\u2409b \u00c3\u00a4\u00e2\u20ac\u00a6"));
}

// The darkest pixel of a rectangle: where the text's colour is purest.
QRgb Dunkelste(const QImage& image, const QRect& r) {
    // Starts from white, so a rectangle with nothing darker gives white. Smoothed glyph edges are
    // mixed with the background, which is why the darkest pixel comes closest to the pen's colour.
    QRgb best = qRgb(255, 255, 255);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(best)) best = image.pixel(x, y);
    return best;
}

TEST_F(KleinerGrid, TheOwnerColoursCellsExceptSelectedOnes) {
    const QColor tinte(0, 0, 200), grund(255, 255, 160), zahl(230, 230, 255);
    // The colours are set from inside the callback and hold for the cell being asked about. An
    // invalid QColor leaves that part as it is, so row number 2 changes only its background.
    grid.SetOnGetText([&](int col, int row, std::string& value, THAusrichtung& a, int&) {
        if (col == 0 && row > 0) {
            value = std::to_string(row);
            a = hRight;
            if (row == 2) grid.SetZellFarben(QColor(), zahl);  // a row number tinted
        }
        if (row == 0 || col == 0) return;
        value = "IIII";
        if (col == 1) grid.SetZellFarben(tinte, grund);
        if (col == 2) grid.MarkiereZelle();
    });
    // Puts the focused cell at 3, 4, away from the cells whose colours are sampled.
    grid.SetCol(3);
    grid.SetRow(4);
    const QImage bild = Bild(grid);
    // Two pixels in from the corner lies left of the text, which is indented by 5, so this reads
    // pure background.
    auto farbe = [&](int col, int row) {
        const QRect z = Zelle(grid, col, row);
        return QColor(bild.pixel(z.left() + 2, z.top() + 2));
    };
    auto schrift = [&](int col, int row) { return QColor(Dunkelste(bild, Zelle(grid, col, row))); };
    const QColor normal = grid.palette().color(QPalette::Base);
    EXPECT_EQ(farbe(1, 1), grund);
    EXPECT_LT(schrift(1, 1).red(), 60);
    EXPECT_GT(schrift(1, 1).blue(), 150);
    EXPECT_EQ(farbe(2, 1), normal);  // marked: the text alone
    // A marked cell is recognised by red text, strong in red and weak in green; the bounds leave
    // room for smoothing.
    EXPECT_GT(schrift(2, 1).red(), 120);
    EXPECT_LT(schrift(2, 1).green(), 60);
    EXPECT_EQ(farbe(3, 1), normal);
    EXPECT_LT(qGray(schrift(3, 1).rgb()), 60);
    EXPECT_EQ(farbe(0, 2), zahl);
    EXPECT_EQ(farbe(0, 1), grid.palette().color(QPalette::Button));

    // Selected, they keep the highlight colours (the focused cell, where the
    // selection starts, is not drawn as selected).
    Markiere(1, 2, 2, 3);
    // Cell 1, 3 has an owner's background and cell 2, 3 a mark; both lie in the selection and
    // neither is its focused start, 1, 2.
    const QImage markiert = Bild(grid);
    EXPECT_EQ(QColor(markiert.pixel(Zelle(grid, 1, 3).topLeft() + QPoint(2, 2))),
              grid.palette().color(QPalette::Highlight));
    const QRect z = Zelle(grid, 2, 3);
    // Counts pixels that are clearly more red than green. None may be left in the selected marked
    // cell, while the last check makes sure that its text is still drawn.
    int rot = 0;
    for (int y = z.top(); y < z.bottom(); ++y)
        for (int x = z.left(); x < z.right(); ++x)
            rot += qRed(markiert.pixel(x, y)) > qGreen(markiert.pixel(x, y)) + 40;
    EXPECT_EQ(rot, 0);
    EXPECT_NE(Ink(markiert, z), QRect());
}

// Counts what a paint allocates from its first cell to its end.
class TZaehlGitter : public TTextGrid {
  public:
    std::size_t zuweisungen = 0;
    int zellen = 0;

  protected:
    void DrawCell(int col, int row, const TRect& rect, unsigned state) override {
        // Counting starts with the first cell, so what Qt and the grid allocate while setting up
        // the paint is left out. Later cells of the same paint find the counter running.
        if (!zaehler_) zaehler_.emplace();
        ++zellen;
        TTextGrid::DrawCell(col, row, rect, state);
    }
    // The base call draws the cells and so starts the counter. The result is read before the
    // counter is dropped, and dropping it lets the next paint start from zero. A paint without
    // cells reports 0.
    void paintEvent(QPaintEvent* event) override {
        zellen = 0;
        TTextGrid::paintEvent(event);
        zuweisungen = zaehler_ ? zaehler_->Anzahl() : 0;
        zaehler_.reset();
    }

  private:
    // Optional because its lifetime is the span being counted: created at the first cell,
    // destroyed at the end of the paint.
    std::optional<TZuweisungsZaehler> zaehler_;
};

// Painting the same screen again allocates nothing: no glyph table, no pen, no
// string per cell, also where texts are cut, coloured or on titles of two lines.
TEST(TextGrid, ASecondPaintOfTheSameScreenAllocatesNothing) {
    const struct {
        const char* name;
        TZeichensatz satz;
        bool kuerzen;
    } faelle[] = {{"Windows-1252", TZeichensatz::Cp1252, false},
                  {"cut", TZeichensatz::Cp1252, true},
                  {"ASCII in UTF-8, cut", TZeichensatz::Utf8, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TZaehlGitter grid;
        grid.resize(800, 400);
        QFont font("MS Sans Serif");
        font.setPixelSize(11);
        grid.setFont(font);
        grid.SetColCount(40);
        grid.SetRowCount(100'000);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(18);
        grid.SetRowHeights(0, 35);
        grid.SetTitelZeilen(2);
        grid.SetDeltaX(5);
        grid.SetOptions(grid.Options() | goRangeSelect);
        grid.SetZeichensatz(f.satz);
        grid.SetKuerzen(f.kuerzen);
        const bool utf8 = f.satz == TZeichensatz::Utf8;
        grid.SetOnGetText([&](int col, int row, std::string& value, THAusrichtung& a, int&) {
            // The number is formed on the stack and assigned to the string handed in, reusing its
            // capacity. A temporary string here could allocate and would be charged to the grid.
            char ziffern[16];
            if (col == 0) {
                if (row > 0) value.assign(ziffern, std::to_chars(ziffern, ziffern + 16, row).ptr);
                a = hRight;
                if (row % 5 == 0) grid.SetZellFarben(QColor(), QColor(230, 230, 255));
            } else if (row == 0) {
                value.assign(col % 2 ? "800105;Nummer der Kalbung" : "800106");
                a = hCenter;
            } else if (col % 3 == 0) {
                value.assign(utf8 ? "Feld" : "M\xf6hre \x80 und mehr");
                if (row % 4 == 0) grid.MarkiereZelle();
            } else if (col % 3 == 1) {
                value.assign("ein Wert, der nicht in die Zelle passt");
                if (row % 7 == 0) grid.SetZellFarben(Qt::darkBlue, Qt::yellow);
            }
        });
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        // Scrolls to five-digit row numbers. The steps after it select several cells, so that
        // highlighted cells are painted as well as coloured, marked and plain ones.
        grid.SetTopRow(50'000);
        grid.SetCol(3);
        grid.SetRow(50'003);
        QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
        QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        // The first paint may fill tables and grow strings. The second overwrites its figures, so
        // only the repeated paint is judged.
        grid.viewport()->render(&image);
        grid.viewport()->render(&image);
        // Guards the check below, which a paint of few or no cells would pass too. With columns of
        // 60 and rows of 18 pixels about 13 by 20 cells fit.
        EXPECT_GT(grid.zellen, 200);
        EXPECT_EQ(grid.zuweisungen, 0u);
    }
}

}  // namespace
