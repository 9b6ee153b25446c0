// A grid that paints its cells through an overridable operation. It keeps only
// its geometry, so it scrolls and paints ten million rows like ten: the scroll
// bars count cells, and a paint touches the cells in view.
#pragma once

#include <QAbstractScrollArea>
#include <functional>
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
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goEditing = 1u << 8,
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

    // The canvas of the paint under way; only valid inside DrawCell.
    [[nodiscard]] TCanvas& Canvas() { return *canvas_; }
    // Measures with the grid's font outside painting.
    [[nodiscard]] int TextWidth(std::string_view text) const;
    // Runs measure with a canvas that carries the grid's font, for measuring
    // many texts at once outside painting.
    void Measure(const std::function<void(TCanvas&)>& measure) const;

    std::function<void(int col, int row, const TRect& rect, unsigned state)> OnDrawCell;

    // Marks the whole grid for repainting.
    virtual void Invalidate();

  signals:
    // The current cell moved, by the user or by the program.
    void AktuelleZelleGeaendert(int col, int row);

  protected:
    // Paints one cell; the rectangle is already filled with the cell's colour
    // and the canvas carries the grid's font. The default raises OnDrawCell.
    virtual void DrawCell(int col, int row, const TRect& rect, unsigned state);
    // The width a double click on a column's border in the title row gives
    // the column; below 0 leaves it. The default leaves it.
    [[nodiscard]] virtual int FittingColWidth(int col);
    // The rows in view, fixed ones first.
    [[nodiscard]] std::vector<int> RowsInView() const;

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

    TGridLayout layout_;
    unsigned options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TCanvas* canvas_ = nullptr;
    bool selecting_ = false;
    bool syncingScrollBars_ = false;
    int sizingCol_ = -1;
    // Wheel movement not yet turned into rows and columns: touchpads and fine
    // wheels send less than a notch per event. Positive scrolls towards the end.
    QPoint wheelAngle_;
    QPoint wheelPixels_;
};
