// The geometry of a grid: counts, fixed rows and columns, sizes and the scroll
// position, and from them which cells a view of a given size shows and where.
// Sizes are kept per column, but rows only where they differ from the
// default, so ten million rows cost nothing.
#pragma once

#include <map>
#include <vector>

struct TGridCoord {
    int X = 0, Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

class TGridLayout {
  public:
    static constexpr int kLine = 1;  // grid line width

    [[nodiscard]] int ColCount() const { return static_cast<int>(colWidths_.size()); }
    [[nodiscard]] int RowCount() const { return rowCount_; }
    [[nodiscard]] int FixedCols() const { return fixedCols_; }
    [[nodiscard]] int FixedRows() const { return fixedRows_; }
    // A count at or below the fixed count lowers the fixed count to count - 1.
    void SetColCount(int count);
    void SetRowCount(int count);
    // Taken only below the count.
    bool SetFixedCols(int fixed);
    bool SetFixedRows(int fixed);

    [[nodiscard]] int DefaultColWidth() const { return defaultColWidth_; }
    [[nodiscard]] int DefaultRowHeight() const { return defaultRowHeight_; }
    // Setting a default gives every column (row) that size.
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    [[nodiscard]] int ColWidth(int col) const;
    [[nodiscard]] int RowHeight(int row) const;
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);

    // First scrolling column and row in view.
    [[nodiscard]] int LeftCol() const { return leftCol_; }
    [[nodiscard]] int TopRow() const { return topRow_; }
    void SetLeftCol(int col, int viewWidth);
    void SetTopRow(int row, int viewHeight);
    // The largest LeftCol / TopRow that still fills the view.
    [[nodiscard]] int MaxLeftCol(int viewWidth) const;
    [[nodiscard]] int MaxTopRow(int viewHeight) const;

    [[nodiscard]] int FixedWidth() const;  // fixed columns with their lines
    [[nodiscard]] int FixedHeight() const;
    // Left edge of a fixed or visible column in view coordinates.
    [[nodiscard]] int ColX(int col) const;
    [[nodiscard]] int RowY(int row) const;
    // Scrolling columns (rows) wholly in view.
    [[nodiscard]] int FullVisibleCols(int viewWidth) const;
    [[nodiscard]] int FullVisibleRows(int viewHeight) const;
    // The cell under a point, {-1, -1} outside all cells.
    [[nodiscard]] TGridCoord CellAt(int x, int y, int viewWidth, int viewHeight) const;
    // Scrolls so that the cell is wholly in view, where it fits.
    void ScrollInView(TGridCoord cell, int viewWidth, int viewHeight);

  private:
    void Clamp(int viewWidth, int viewHeight);
    // Height of rows from..to-1 with their lines.
    [[nodiscard]] int RowsExtent(int from, int to) const;

    std::vector<int> colWidths_ = std::vector<int>(5, 64);
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::map<int, int> rowHeights_;  // only rows that differ from the default
    int leftCol_ = 1;
    int topRow_ = 1;
};
