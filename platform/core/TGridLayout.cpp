#include "TGridLayout.h"

#include <algorithm>

void TGridLayout::SetColCount(int count) {
    count = std::max(count, 1);
    if (count <= fixedCols_) fixedCols_ = count - 1;
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, count - 1));
}

void TGridLayout::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count <= fixedRows_) fixedRows_ = count - 1;
    rowCount_ = count;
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
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
}

void TGridLayout::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = height;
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
    if (col >= 0 && col < ColCount())
        colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
}

void TGridLayout::SetRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount_) return;
    if (height == defaultRowHeight_) {
        rowHeights_.erase(row);
    } else {
        rowHeights_[row] = std::max(height, 0);
    }
}

int TGridLayout::FixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += ColWidth(c) + kLine;
    return w;
}

int TGridLayout::FixedHeight() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += RowHeight(r) + kLine;
    return h;
}

namespace {

// Walking back from last, the first index from which the items up to last
// still fit in room; never below lowest.
template <typename Size>
int FirstThatFits(int last, int lowest, int room, Size size) {
    room -= size(last) + TGridLayout::kLine;
    int first = last;
    while (first > lowest && room - (size(first - 1) + TGridLayout::kLine) >= 0) {
        room -= size(first - 1) + TGridLayout::kLine;
        --first;
    }
    return std::max(first, lowest);
}

}  // namespace

int TGridLayout::MaxLeftCol(int viewWidth) const {
    return FirstThatFits(ColCount() - 1, fixedCols_, viewWidth - FixedWidth(),
                         [this](int c) { return ColWidth(c); });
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

int TGridLayout::ColX(int col) const {
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) x += ColWidth(c) + kLine;
        return x;
    }
    x = FixedWidth();
    for (int c = leftCol_; c < col; ++c) x += ColWidth(c) + kLine;
    return x;
}

int TGridLayout::RowsExtent(int from, int to) const {
    if (to <= from) return 0;
    long long extent = static_cast<long long>(to - from) * (defaultRowHeight_ + kLine);
    for (auto it = rowHeights_.lower_bound(from); it != rowHeights_.end() && it->first < to; ++it)
        extent += it->second - defaultRowHeight_;
    return static_cast<int>(std::min<long long>(extent, 1 << 30));
}

int TGridLayout::RowY(int row) const {
    if (row < fixedRows_) return RowsExtent(0, row);
    return FixedHeight() + RowsExtent(topRow_, row);
}

int TGridLayout::FullVisibleCols(int viewWidth) const {
    int n = 0;
    for (int c = leftCol_, x = FixedWidth(); c < ColCount(); ++c, ++n) {
        x += ColWidth(c) + kLine;
        if (x > viewWidth + kLine) break;
    }
    return n;
}

int TGridLayout::FullVisibleRows(int viewHeight) const {
    int n = 0;
    for (int r = topRow_, y = FixedHeight(); r < rowCount_; ++r, ++n) {
        y += RowHeight(r) + kLine;
        if (y > viewHeight + kLine) break;
    }
    return n;
}

TGridCoord TGridLayout::CellAt(int x, int y, int viewWidth, int viewHeight) const {
    auto find = [](int pos, int fixed, int first, int count, auto size, int fixedExtent, int view) {
        if (pos < 0 || pos >= view) return -1;
        int edge = 0;
        if (pos < fixedExtent) {
            for (int i = 0; i < fixed; ++i) {
                edge += size(i) + kLine;
                if (pos < edge) return i;
            }
            return -1;
        }
        edge = fixedExtent;
        for (int i = first; i < count && edge < view; ++i) {
            edge += size(i) + kLine;
            if (pos < edge) return i;
        }
        return -1;
    };
    const int col = find(
        x, fixedCols_, leftCol_, ColCount(), [this](int c) { return ColWidth(c); }, FixedWidth(),
        viewWidth);
    const int row = find(
        y, fixedRows_, topRow_, rowCount_, [this](int r) { return RowHeight(r); }, FixedHeight(),
        viewHeight);
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

void TGridLayout::ScrollInView(TGridCoord cell, int viewWidth, int viewHeight) {
    if (cell.X >= fixedCols_) {
        if (cell.X < leftCol_) {
            leftCol_ = cell.X;
        } else if (ColX(cell.X) + ColWidth(cell.X) > viewWidth) {
            // The first column that still shows the cell wholly at the right edge.
            leftCol_ =
                std::max(leftCol_, FirstThatFits(cell.X, fixedCols_, viewWidth - FixedWidth(),
                                                 [this](int c) { return ColWidth(c); }));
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
