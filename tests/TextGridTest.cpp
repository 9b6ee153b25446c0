#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "Orv_grid.h"

namespace {

// Counts repaint requests.
class TZaehlGrid : public TTextGrid {
  public:
    void Invalidate() override {
        ++invalidations;
        TTextGrid::Invalidate();
    }
    int invalidations = 0;
};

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
    EXPECT_EQ(grid.Spalte(), 2);
    grid.SetColCount(6);
    EXPECT_EQ(grid.Spalte(), 2);  // stored back when read
}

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
    const QRgb back = image.pixel(cell.left() + 1, cell.top() + 1);
    QRect box;
    for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
            if (image.pixel(x, y) != back) box |= QRect(x, y, 1, 1);
    return box;
}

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
    grid.SetTitelStrings({"", "Art;Nr", "Nr"});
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
    EXPECT_NEAR(links.left(), cell(1, 1).left() + 5, 2);
    const QRect mitte = Ink(image, cell(2, 1));
    EXPECT_NEAR(mitte.center().x(), cell(2, 1).center().x(), 3);
    const QRect rechts = Ink(image, cell(3, 1));
    EXPECT_NEAR(rechts.right(), cell(3, 1).right() - 5, 2);
    EXPECT_TRUE(Ink(image, cell(2, 2)).isEmpty());  // no text: background only
    EXPECT_EQ(grid.CellText(1, 0), "Art;Nr");
    EXPECT_EQ(grid.CellText(3, 1), "rechts");
}

TEST(TextGrid, WithoutFixedRowsRowZeroIsOrdinary) {
    TTextGrid grid;
    grid.SetTitelStrings({"T0", "T1"});
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.CellText(1, 0), "");
}

// A grid of ten million rows and 500 columns, driven by keys and the mouse.
class GrosserGrid : public ::testing::Test {
  protected:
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
    QPoint CellCenter(int col, int row) const {
        const TGridLayout& l = grid.Layout();
        return {static_cast<int>(l.ColX(col)) + l.ColWidth(col) / 2,
                static_cast<int>(l.RowY(row)) + l.RowHeight(row) / 2};
    }
    [[nodiscard]] int FullRows() const {
        return grid.Layout().FullVisibleRows(grid.viewport()->height());
    }
    TTextGrid grid;
};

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
    EXPECT_EQ(grid.TopRow() + FullRows() - 1, 9'999'999);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.TopRow());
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
    EXPECT_EQ(grid.Row(), 1 + FullRows());
    Key(Qt::Key_End);
    EXPECT_EQ(grid.Col(), 499);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.LeftCol());
}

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
    QMouseEvent move(QEvent::MouseMove, CellCenter(5, 6),
                     grid.viewport()->mapToGlobal(CellCenter(5, 6)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCenter(5, 6));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 5, 6}));
    // Clicks on fixed cells select nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(0, 3));
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GrosserGrid, DragColumnBorderInFixedRow) {
    const TGridLayout& l = grid.Layout();
    const int border = l.ColX(2) + l.ColWidth(2);
    const QPoint from(border, l.RowHeight(0) / 2);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 0), grid.viewport()->mapToGlobal(from),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, from + QPoint(30, 0));
    EXPECT_EQ(grid.ColWidths(2), 70);
    EXPECT_EQ(grid.Row(), 1);  // no selection change
    // The same drag on a data row selects instead.
    const int before = grid.ColWidths(3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(l.ColX(3) + l.ColWidth(3), 60));
    EXPECT_EQ(grid.ColWidths(3), before);
}

TEST_F(GrosserGrid, WheelAndScrollBarScrollByRows) {
    QWheelEvent down(QPointF(100, 100), grid.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.TopRow(), 7);
    grid.verticalScrollBar()->setValue(5'000'000);
    EXPECT_EQ(grid.TopRow(), 5'000'000);
    EXPECT_EQ(grid.Row(), 1);  // scrolling leaves the current cell
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(1, 5'000'002));
    EXPECT_EQ(grid.Row(), 5'000'002);
}

}  // namespace
