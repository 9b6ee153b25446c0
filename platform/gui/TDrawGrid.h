// A grid that paints its cells through an overridable operation. It keeps only
// its geometry, so it scrolls and paints ten million rows like ten: the scroll
// bars count cells, and a paint touches the cells in view.
#pragma once

#include <QAbstractScrollArea>
#include <QPen>
#include <functional>
#include <utility>
#include <vector>

#include "TCanvas.h"
#include "TGridLayout.h"

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    [[nodiscard]] bool Contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goRowSizing = 1u << 5,
    goColSizing = 1u << 6,
    goEditing = 1u << 7,
};

enum TGridDrawState : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };

class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TDrawGrid(QWidget* parent = nullptr);

    [[nodiscard]] int ColCount() const { return layout_.ColCount(); }
    [[nodiscard]] int RowCount() const { return layout_.RowCount(); }
    [[nodiscard]] int FixedCols() const { return layout_.FixedCols(); }
    [[nodiscard]] int FixedRows() const { return layout_.FixedRows(); }
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixedCols(int fixed);
    void SetFixedRows(int fixed);
    [[nodiscard]] int DefaultColWidth() const { return layout_.DefaultColWidth(); }
    [[nodiscard]] int DefaultRowHeight() const { return layout_.DefaultRowHeight(); }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    [[nodiscard]] int ColWidths(int col) const { return layout_.ColWidth(col); }
    [[nodiscard]] int RowHeights(int row) const { return layout_.RowHeight(row); }
    void SetColWidths(int col, int width);
    // Widths of columns 0, 1, ... at once: one geometry update for all.
    void SetColWidths(const std::vector<int>& widths);
    void SetRowHeights(int row, int height);
    [[nodiscard]] unsigned Options() const { return options_; }
    void SetOptions(unsigned options);

    // The current (focused) cell and the selection around it.
    [[nodiscard]] int Col() const { return current_.X; }
    [[nodiscard]] int Row() const { return current_.Y; }
    void SetCol(int col) { FocusCell(col, current_.Y, false); }
    void SetRow(int row) { FocusCell(current_.X, row, false); }
    [[nodiscard]] TGridRect Selection() const;
    // Selects every cell that is not fixed (with goRangeSelect); the view stays.
    void SelectAll();
    [[nodiscard]] int TopRow() const { return layout_.TopRow(); }
    [[nodiscard]] int LeftCol() const { return layout_.LeftCol(); }
    void SetTopRow(int row);
    void SetLeftCol(int col);
    [[nodiscard]] const TGridLayout& Layout() const { return layout_; }

    // The grid's canvas, in the grid's font: it measures at any time and
    // draws only during a paint (inside DrawCell). It is kept with the grid,
    // so measuring makes no painter and painting no glyph table.
    [[nodiscard]] TCanvas& Canvas() const;
    // Measures with the grid's font, as painting does.
    [[nodiscard]] int TextWidth(std::string_view text) const { return Canvas().TextWidth(text); }

    std::function<void(int col, int row, const TRect& rect, unsigned state)> OnDrawCell;

    // Marks the whole grid for repainting.
    virtual void Invalidate();

  signals:
    // The current cell moved, by the user or by the program.
    void AktuelleZelleGeaendert(int col, int row);
    // A click on the title of column col (a fixed row above a column that is not fixed).
    void TitelGeklickt(int col);
    // The number of rows or columns, or of fixed ones, changed.
    void ZellenGeaendert();

  protected:
    // Paints one cell; the rectangle is already filled with the cell's colour
    // and the canvas carries the grid's font. The default raises OnDrawCell.
    virtual void DrawCell(int col, int row, const TRect& rect, unsigned state);
    // The width a double click on a column's border in the title row gives
    // the column; below 0 leaves it. The default leaves it.
    [[nodiscard]] virtual int FittingColWidth(int col);
    // Calls f(row) for the rows in view, fixed ones first.
    template <class F>
    void ForEachRowInView(F&& f) const;
    // Whether a cell in this state is drawn in the highlight colours: a
    // selected cell, except the focused one.
    [[nodiscard]] static bool Highlighted(unsigned state) {
        return (state & gdSelected) && !(state & gdFocused);
    }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void FocusCell(int col, int row, bool extend);
    void GeometryChanged();
    void UpdateScrollBars();
    [[nodiscard]] int ViewWidth() const;
    [[nodiscard]] int ViewHeight() const;
    [[nodiscard]] int SizingColumnAt(int x, int y) const;
    // Moves TopRow (vertical) or LeftCol by whole rows (columns) for the
    // pixels carried so far, keeping the rest for the next wheel event.
    void ScrollByPixels(int& carried, bool vertical);

    // Paints the cells of rows and columns in view, (index, position) each.
    using TInView = std::vector<std::pair<int, int>>;
    void PaintArea(QPainter& painter, const TInView& rows, const TInView& cols);

    TGridLayout layout_;
    unsigned options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    mutable TPainterCanvas canvas_;
    // Kept between paints, so that a paint allocates nothing per row or cell.
    TInView fixedColsInView_, colsInView_, fixedRowsInView_, rowsInView_;
    QPen focusPen_;
    bool selecting_ = false;
    bool syncingScrollBars_ = false;
    int sizingCol_ = -1;
    // Wheel movement not yet turned into rows and columns: touchpads and fine
    // wheels send less than a notch per event. Positive scrolls towards the end.
    QPoint wheelAngle_;
    QPoint wheelPixels_;
};

template <class F>
void TDrawGrid::ForEachRowInView(F&& f) const {
    const int h = viewport()->height();
    TPixel y = 0;
    for (int r = 0; r < FixedRows() && y < h; y += RowHeights(r) + TGridLayout::kLine) f(r++);
    for (int r = TopRow(); r < RowCount() && y < h; y += RowHeights(r) + TGridLayout::kLine) f(r++);
}
