// The geometry of a grid: counts, fixed rows and columns, sizes and the scroll
// position, and from them which cells a view of a given size shows and where.
// Sizes are kept per column, but rows only where they differ from the
// default, so ten million rows cost nothing. Positions are 64-bit: thousands
// of very wide columns add up to more than an int holds.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct TGridCoord {
    int X = 0, Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

using TPixel = std::int64_t;

class TGridLayout {
  public:
    static constexpr int kLine = 1;  // grid line width
    // Largest column width and row height: a cell's edges in view stay ints.
    static constexpr int kMaxSize = 1 << 24;

    TGridLayout();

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
    // Sizes are limited to 0..kMaxSize.
    void SetColWidth(int col, int width);
    // The widths of columns 0, 1, ... at once, in one pass; entries past the
    // last column are ignored.
    void SetColWidths(const std::vector<int>& widths);
    void SetRowHeight(int row, int height);

    // First scrolling column and row in view.
    [[nodiscard]] int LeftCol() const { return leftCol_; }
    [[nodiscard]] int TopRow() const { return topRow_; }
    void SetLeftCol(int col, int viewWidth);
    void SetTopRow(int row, int viewHeight);
    // The largest LeftCol / TopRow that still fills the view.
    [[nodiscard]] int MaxLeftCol(int viewWidth) const;
    [[nodiscard]] int MaxTopRow(int viewHeight) const;

    [[nodiscard]] TPixel FixedWidth() const;  // fixed columns with their lines
    [[nodiscard]] TPixel FixedHeight() const;
    // Left edge of a column in view coordinates: a scrolling column left of
    // LeftCol lies at a negative position, behind the fixed columns.
    [[nodiscard]] TPixel ColX(int col) const;
    [[nodiscard]] TPixel RowY(int row) const;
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
    [[nodiscard]] TPixel RowsExtent(int from, int to) const;
    // Column edges as a Fenwick tree over width + line, so that the position
    // of any column, the column at any position and a single width change all
    // cost a logarithm of the column count, never a walk over the columns.
    void BuildColTree();
    [[nodiscard]] TPixel ColsBefore(int col) const;  // columns 0..col-1 with their lines
    // The last column count n whose ColsBefore(n) is at most pos (0..ColCount).
    [[nodiscard]] int ColsUpTo(TPixel pos) const;
    // Walking back from last, the first column from which the columns up to
    // last still fit in room; never below lowest.
    [[nodiscard]] int FirstColThatFits(int last, int lowest, TPixel room) const;

    std::vector<int> colWidths_;
    std::vector<TPixel> colTree_;  // 1-based
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::map<int, int> rowHeights_;  // only rows that differ from the default
    int leftCol_ = 1;
    int topRow_ = 1;
};
