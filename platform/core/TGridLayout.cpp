/*
 * Works out where columns and rows lie, which cell is under a point and how far a view can scroll.
 * Column positions come from a Fenwick tree, colTree_, which has to be kept in step with
 * colWidths_ at every change of width or count; row positions come from the default height plus
 * the exceptions in rowHeights_. View sizes are passed in and not stored, so a setter that gets
 * none bounds the scroll position by the counts alone, until the next scrolling call.
 */
#include "TGridLayout.h"

#include <algorithm>

namespace {

// Negative sizes become 0. A column of width 0 still takes its line of one pixel, so no two
// columns share an edge and ColsUpTo has one answer.
int SizeInRange(int size) { return std::clamp(size, 0, TGridLayout::kMaxSize); }

// Walking back from last, the first index from which the items up to last
// still fit in room; never below lowest. Walks only what fits in the view.
template <typename Size>
int FirstThatFits(int last, int lowest, TPixel room, Size size) {
    // The last item is taken off without a test, so it is the answer even where it is larger than
    // room.
    room -= size(last) + TGridLayout::kLine;
    int first = last;
    while (first > lowest && room - (size(first - 1) + TGridLayout::kLine) >= 0) {
        room -= size(first - 1) + TGridLayout::kLine;
        --first;
    }
    return std::max(first, lowest);
}

}  // namespace

TGridLayout::TGridLayout() {
    colWidths_.assign(5, defaultColWidth_);
    BuildColTree();
}

void TGridLayout::BuildColTree() {
    const std::size_t n = colWidths_.size();
    colTree_.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        colTree_[i] += colWidths_[i - 1] + kLine;
        // i & (~i + 1) is the lowest set bit of i and the number of columns entry i sums: entry 6
        // holds columns 4 and 5. Each entry is complete when the loop reaches it, so one pass is
        // enough.
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n) colTree_[parent] += colTree_[i];
    }
}

TPixel TGridLayout::ColsBefore(int col) const {
    TPixel sum = 0;
    for (auto i = static_cast<std::size_t>(std::clamp(col, 0, ColCount())); i > 0;
         i -= i & (~i + 1))
        sum += colTree_[i];
    return sum;
}

int TGridLayout::ColsUpTo(TPixel pos) const {
    const std::size_t n = colWidths_.size();
    std::size_t at = 0, step = 1;
    while (step * 2 <= n) step *= 2;
    // Takes an entry whole while it fits in what is left of pos. With five columns of 64, pos 130
    // refuses entry 4 (260), takes entry 2 (130) and refuses entry 3 (65 > 0). The result is 2, as
    // pixel 130 is the first of column 2.
    for (; step > 0; step /= 2) {
        if (at + step <= n && colTree_[at + step] <= pos) {
            at += step;
            pos -= colTree_[at];
        }
    }
    return static_cast<int>(at);
}

int TGridLayout::FirstColThatFits(int last, int lowest, TPixel room) const {
    // The smallest first with ColsBefore(last + 1) - ColsBefore(first) <= room.
    const TPixel need = ColsBefore(last + 1) - room;
    // ColsUpTo(need - 1) is the last count that is still too small. With five columns of 64, last
    // 4 and room 200, need is 325 - 200 = 125 and ColsUpTo(124) is 1, so first is 2: columns 2 to
    // 4 take 195.
    const int first = need <= 0 ? 0 : ColsUpTo(need - 1) + 1;
    // Where last alone is wider than room, first comes out as last + 1, and min brings it back.
    return std::max(std::min(first, last), lowest);
}

void TGridLayout::SetColCount(int count) {
    count = std::max(count, 1);
    if (count <= fixedCols_) fixedCols_ = count - 1;
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    BuildColTree();
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, count - 1));
}

void TGridLayout::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count <= fixedRows_) fixedRows_ = count - 1;
    rowCount_ = count;
    // Heights of dropped rows must go, or they would come back when the count grows again.
    rowHeights_.erase(rowHeights_.lower_bound(count), rowHeights_.end());
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, count - 1));
}

bool TGridLayout::SetFixedCols(int fixed) {
    if (fixed < 0 || fixed >= ColCount()) return false;
    fixedCols_ = fixed;
    leftCol_ = std::max(leftCol_, fixed);
    return true;
}

bool TGridLayout::SetFixedRows(int fixed) {
    if (fixed < 0 || fixed >= rowCount_) return false;
    fixedRows_ = fixed;
    topRow_ = std::max(topRow_, fixed);
    return true;
}

void TGridLayout::SetDefaultColWidth(int width) {
    defaultColWidth_ = SizeInRange(width);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    BuildColTree();
}

void TGridLayout::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = SizeInRange(height);
    rowHeights_.clear();
}

int TGridLayout::ColWidth(int col) const {
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

int TGridLayout::RowHeight(int row) const {
    if (row < 0 || row >= rowCount_) return 0;
    const auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

void TGridLayout::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    width = SizeInRange(width);
    const TPixel delta = width - colWidths_[static_cast<std::size_t>(col)];
    colWidths_[static_cast<std::size_t>(col)] = width;
    // Visits just the entries whose range contains col: with five columns, col 2 changes entries 3
    // and 4, and the next, 8, is past the end.
    for (auto i = static_cast<std::size_t>(col) + 1; i < colTree_.size(); i += i & (~i + 1))
        colTree_[i] += delta;
}

void TGridLayout::SetColWidths(const std::vector<int>& widths) {
    const std::size_t n = std::min(widths.size(), colWidths_.size());
    for (std::size_t c = 0; c < n; ++c) colWidths_[c] = SizeInRange(widths[c]);
    BuildColTree();
}

void TGridLayout::SetRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount_) return;
    height = SizeInRange(height);
    if (height == defaultRowHeight_) {
        rowHeights_.erase(row);
    } else {
        rowHeights_[row] = height;
    }
}

TPixel TGridLayout::FixedWidth() const { return ColsBefore(fixedCols_); }

TPixel TGridLayout::FixedHeight() const { return RowsExtent(0, fixedRows_); }

int TGridLayout::MaxLeftCol(int viewWidth) const {
    return FirstColThatFits(ColCount() - 1, fixedCols_, viewWidth - FixedWidth());
}

int TGridLayout::MaxTopRow(int viewHeight) const {
    return FirstThatFits(rowCount_ - 1, fixedRows_, viewHeight - FixedHeight(),
                         [this](int r) { return RowHeight(r); });
}

void TGridLayout::Clamp(int viewWidth, int viewHeight) {
    leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeftCol(viewWidth));
    topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow(viewHeight));
}

void TGridLayout::SetLeftCol(int col, int viewWidth) {
    leftCol_ = std::clamp(col, fixedCols_, MaxLeftCol(viewWidth));
}

void TGridLayout::SetTopRow(int row, int viewHeight) {
    topRow_ = std::clamp(row, fixedRows_, MaxTopRow(viewHeight));
}

TPixel TGridLayout::ColX(int col) const {
    if (col < fixedCols_) return ColsBefore(col);
    return FixedWidth() + ColsBefore(col) - ColsBefore(leftCol_);
}

TPixel TGridLayout::RowsExtent(int from, int to) const {
    if (to <= from) return 0;
    // Counts all rows at the default, then adds the differences: ten rows of 24 give 250, or 266
    // if one of them is 40. The cast makes the product 64-bit.
    TPixel extent = static_cast<TPixel>(to - from) * (defaultRowHeight_ + kLine);
    for (auto it = rowHeights_.lower_bound(from); it != rowHeights_.end() && it->first < to; ++it)
        extent += it->second - defaultRowHeight_;
    return extent;
}

TPixel TGridLayout::RowY(int row) const {
    if (row < fixedRows_) return RowsExtent(0, row);
    if (row < topRow_) return FixedHeight() - RowsExtent(row, topRow_);
    return FixedHeight() + RowsExtent(topRow_, row);
}

int TGridLayout::FullVisibleCols(int viewWidth) const {
    // Columns from LeftCol whose right line still ends inside the view.
    const TPixel end = ColsBefore(leftCol_) + viewWidth + kLine - FixedWidth();
    // The kLine in end lets the line of the last column fall just outside. At the default sizes a
    // view of 194 gives end 195, ColsUpTo 3 and, less LeftCol 1, two columns. The difference is
    // negative where the fixed columns are wider than the view.
    return std::max(0, ColsUpTo(end) - leftCol_);
}

int TGridLayout::FullVisibleRows(int viewHeight) const {
    int n = 0;
    TPixel y = FixedHeight();
    for (int r = topRow_; r < rowCount_; ++r, ++n) {
        y += RowHeight(r) + kLine;
        if (y > viewHeight + kLine) break;
    }
    return n;
}

TGridCoord TGridLayout::CellAt(int x, int y, int viewWidth, int viewHeight) const {
    int col = -1;
    if (x >= 0 && x < viewWidth) {
        const TPixel fixed = FixedWidth();
        // A point right of the fixed columns is moved to its place in the unscrolled grid: with
        // LeftCol 3 and fixed width 65, x 70 becomes 195 + 5 = 200, in column 3.
        const int c = x < fixed ? ColsUpTo(x) : ColsUpTo(ColsBefore(leftCol_) + (x - fixed));
        if (c < ColCount()) col = c;
    }
    int row = -1;
    if (y >= 0 && y < viewHeight) {
        const TPixel fixed = FixedHeight();
        const bool inFixed = y < fixed;
        TPixel edge = inFixed ? 0 : fixed;
        const int end = inFixed ? fixedRows_ : rowCount_;
        for (int r = inFixed ? 0 : topRow_; r < end && edge <= y; ++r) {
            edge += RowHeight(r) + kLine;
            if (y < edge) row = r;
        }
    }
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

// A cell in the fixed part causes no scrolling in that direction. With the default sizes, LeftCol
// 1 and a view of 200, cell column 4 ends at 324; room is 135, so LeftCol becomes 3 and columns 3
// and 4 take 130.
void TGridLayout::ScrollInView(TGridCoord cell, int viewWidth, int viewHeight) {
    if (cell.X >= fixedCols_) {
        if (cell.X < leftCol_) {
            leftCol_ = cell.X;
        } else if (ColX(cell.X) + ColWidth(cell.X) > viewWidth) {
            // The first column that still shows the cell wholly at the right edge.
            leftCol_ =
                std::max(leftCol_, FirstColThatFits(cell.X, fixedCols_, viewWidth - FixedWidth()));
        }
    }
    if (cell.Y >= fixedRows_) {
        if (cell.Y < topRow_) {
            topRow_ = cell.Y;
        } else if (RowY(cell.Y) + RowHeight(cell.Y) > viewHeight) {
            topRow_ =
                std::max(topRow_, FirstThatFits(cell.Y, fixedRows_, viewHeight - FixedHeight(),
                                                [this](int r) { return RowHeight(r); }));
        }
    }
    Clamp(viewWidth, viewHeight);
}
