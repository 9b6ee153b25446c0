#include "TDrawGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {
const QColor kFixedLine(0, 0, 0);
const QColor kLine(192, 192, 192);
constexpr int kSizingSlack = 2;
constexpr int kWheelRows = 3;
}  // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollBars();
}

void TDrawGrid::SetColCount(int count) {
    layout_.SetColCount(count);
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
}

void TDrawGrid::SetRowCount(int count) {
    layout_.SetRowCount(count);
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
}

void TDrawGrid::SetFixedCols(int fixed) {
    if (!layout_.SetFixedCols(fixed)) return;
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
}

void TDrawGrid::SetFixedRows(int fixed) {
    if (!layout_.SetFixedRows(fixed)) return;
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
}

void TDrawGrid::SetDefaultColWidth(int width) {
    layout_.SetDefaultColWidth(width);
    GeometryChanged();
}

void TDrawGrid::SetDefaultRowHeight(int height) {
    layout_.SetDefaultRowHeight(height);
    GeometryChanged();
}

void TDrawGrid::SetColWidths(int col, int width) {
    layout_.SetColWidth(col, width);
    GeometryChanged();
}

void TDrawGrid::SetRowHeights(int row, int height) {
    layout_.SetRowHeight(row, height);
    GeometryChanged();
}

void TDrawGrid::SetOptions(unsigned options) {
    options_ = options & ~(goEditing | goRowSizing);  // this grid neither edits nor sizes rows
    if (!(options_ & goRangeSelect)) anchor_ = current_;
    Invalidate();
}

TGridRect TDrawGrid::Selection() const {
    return {std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y),
            std::max(current_.X, anchor_.X), std::max(current_.Y, anchor_.Y)};
}

void TDrawGrid::SetTopRow(int row) {
    layout_.SetTopRow(row, ViewHeight());
    UpdateScrollBars();
    Invalidate();
}

void TDrawGrid::SetLeftCol(int col) {
    layout_.SetLeftCol(col, ViewWidth());
    UpdateScrollBars();
    Invalidate();
}

int TDrawGrid::TextWidth(std::string_view text) const {
    QPixmap scratch(1, 1);
    QPainter painter(&scratch);
    TPainterCanvas canvas(painter);
    canvas.SetFont(font());  // measures exactly as painting does
    return canvas.TextWidth(text);
}

void TDrawGrid::Invalidate() { viewport()->update(); }

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    if (OnDrawCell) OnDrawCell(col, row, rect, state);
}

int TDrawGrid::ViewWidth() const { return viewport()->width(); }
int TDrawGrid::ViewHeight() const { return viewport()->height(); }

void TDrawGrid::FocusCell(int col, int row, bool extend) {
    const int maxCol = std::max(ColCount() - 1, FixedCols());
    const int maxRow = std::max(RowCount() - 1, FixedRows());
    const TGridCoord cell{std::clamp(col, FixedCols(), maxCol),
                          std::clamp(row, FixedRows(), maxRow)};
    if (extend && (options_ & goRangeSelect)) {
        anchor_ = cell;
    } else {
        current_ = anchor_ = cell;
    }
    layout_.ScrollInView(cell, ViewWidth(), ViewHeight());
    UpdateScrollBars();
    Invalidate();
}

void TDrawGrid::GeometryChanged() {
    UpdateScrollBars();
    Invalidate();
}

void TDrawGrid::UpdateScrollBars() {
    syncingScrollBars_ = true;
    const int w = ViewWidth(), h = ViewHeight();
    layout_.SetTopRow(layout_.TopRow(), h);
    layout_.SetLeftCol(layout_.LeftCol(), w);
    QScrollBar* v = verticalScrollBar();
    v->setRange(FixedRows(), layout_.MaxTopRow(h));
    v->setPageStep(std::max(1, layout_.FullVisibleRows(h)));
    v->setValue(layout_.TopRow());
    QScrollBar* hb = horizontalScrollBar();
    hb->setRange(FixedCols(), layout_.MaxLeftCol(w));
    hb->setPageStep(std::max(1, layout_.FullVisibleCols(w)));
    hb->setValue(layout_.LeftCol());
    syncingScrollBars_ = false;
}

void TDrawGrid::scrollContentsBy(int, int) {
    if (syncingScrollBars_) return;
    layout_.SetTopRow(verticalScrollBar()->value(), ViewHeight());
    layout_.SetLeftCol(horizontalScrollBar()->value(), ViewWidth());
    viewport()->update();
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TDrawGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    TPainterCanvas canvas(painter);
    canvas.SetFont(font());
    canvas_ = &canvas;
    const int w = ViewWidth(), h = ViewHeight();

    // The columns and rows in view, with their positions.
    std::vector<std::pair<int, int>> fixedCols, cols, fixedRows, rows;
    int x = 0;
    for (int c = 0; c < FixedCols() && x < w; x += ColWidths(c) + TGridLayout::kLine, ++c)
        fixedCols.emplace_back(c, x);
    for (int c = LeftCol(); c < ColCount() && x < w; x += ColWidths(c) + TGridLayout::kLine, ++c)
        cols.emplace_back(c, x);
    int y = 0;
    for (int r = 0; r < FixedRows() && y < h; y += RowHeights(r) + TGridLayout::kLine, ++r)
        fixedRows.emplace_back(r, y);
    for (int r = TopRow(); r < RowCount() && y < h; y += RowHeights(r) + TGridLayout::kLine, ++r)
        rows.emplace_back(r, y);
    const int gridRight = std::min(x, w), gridBottom = std::min(y, h);

    // Grid lines first: the cells then cover everything but the lines.
    painter.fillRect(0, 0, gridRight, gridBottom, kLine);
    const QColor fixedLine = (options_ & (goFixedVertLine | goFixedHorzLine))
                                 ? kFixedLine
                                 : palette().color(QPalette::Button);
    painter.fillRect(0, 0, std::min(layout_.FixedWidth(), gridRight), gridBottom, fixedLine);
    painter.fillRect(0, 0, gridRight, std::min(layout_.FixedHeight(), gridBottom), fixedLine);

    const TGridRect selection = Selection();
    auto area = [&](const auto& rowList, const auto& colList) {
        for (const auto& [r, ry] : rowList)
            for (const auto& [c, cx] : colList) {
                const TRect rect{cx, ry, cx + ColWidths(c), ry + RowHeights(r)};
                unsigned state = 0;
                if (c < FixedCols() || r < FixedRows()) {
                    state |= gdFixed;
                } else {
                    if (selection.Contains(c, r)) state |= gdSelected;
                    if (hasFocus() && c == current_.X && r == current_.Y) state |= gdFocused;
                }
                QColor back = palette().color(QPalette::Base);
                QColor text = palette().color(QPalette::Text);
                if (state & gdFixed) {
                    back = palette().color(QPalette::Button);
                    text = palette().color(QPalette::ButtonText);
                } else if ((state & gdSelected) &&
                           (!(state & gdFocused) || (options_ & goDrawFocusSelected))) {
                    back = palette().color(QPalette::Highlight);
                    text = palette().color(QPalette::HighlightedText);
                }
                const QRect cell(rect.Left, rect.Top, rect.Right - rect.Left,
                                 rect.Bottom - rect.Top);
                painter.fillRect(cell, back);
                canvas.SetBrush(back);
                canvas.SetFontColor(text);
                DrawCell(c, r, rect, state);
                if (state & gdFixed) {
                    painter.setPen(palette().color(QPalette::Light));
                    painter.drawLine(cell.topLeft(), cell.topRight());
                    painter.drawLine(cell.topLeft(), cell.bottomLeft());
                    painter.setPen(palette().color(QPalette::Dark));
                    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
                    painter.drawLine(cell.topRight(), cell.bottomRight());
                }
                if (state & gdFocused) {
                    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(cell.adjusted(0, 0, -1, -1));
                }
            }
    };
    area(fixedRows, fixedCols);
    area(fixedRows, cols);
    area(rows, fixedCols);
    area(rows, cols);

    const QColor base = palette().color(QPalette::Base);
    painter.fillRect(gridRight, 0, w - gridRight, h, base);
    painter.fillRect(0, gridBottom, gridRight, h - gridBottom, base);
    canvas_ = nullptr;
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const TGridCoord from = extend ? anchor_ : current_;
    const int page = std::max(1, layout_.FullVisibleRows(ViewHeight()));
    int col = from.X, row = from.Y;
    switch (event->key()) {
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_PageUp:
            row -= page;
            layout_.SetTopRow(TopRow() - page, ViewHeight());
            break;
        case Qt::Key_PageDown:
            row += page;
            layout_.SetTopRow(TopRow() + page, ViewHeight());
            break;
        case Qt::Key_Home:
            col = FixedCols();
            if (ctrl) row = FixedRows();
            break;
        case Qt::Key_End:
            col = ColCount() - 1;
            if (ctrl) row = RowCount() - 1;
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    FocusCell(col, row, extend);
}

int TDrawGrid::SizingColumnAt(int x, int y) const {
    if (!(options_ & goColSizing) || y >= layout_.FixedHeight() || y < 0) return -1;
    int edge = 0;
    auto near = [&](int c) {
        edge += ColWidths(c);
        const bool hit = x >= edge - kSizingSlack && x <= edge + kSizingSlack;
        edge += TGridLayout::kLine;
        return hit;
    };
    for (int c = 0; c < FixedCols(); ++c)
        if (near(c)) return c;
    for (int c = LeftCol(); c < ColCount() && edge < ViewWidth(); ++c)
        if (near(c)) return c;
    return -1;
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    sizingCol_ = SizingColumnAt(p.x(), p.y());
    if (sizingCol_ >= 0) return;
    const TGridCoord cell = layout_.CellAt(p.x(), p.y(), ViewWidth(), ViewHeight());
    if (cell.X < FixedCols() || cell.Y < FixedRows()) return;
    FocusCell(cell.X, cell.Y, event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (sizingCol_ >= 0) {
        SetColWidths(sizingCol_, std::max(1, p.x() - layout_.ColX(sizingCol_)));
        return;
    }
    if (!selecting_) {
        viewport()->setCursor(SizingColumnAt(p.x(), p.y()) >= 0 ? Qt::SplitHCursor
                                                                : Qt::ArrowCursor);
        return;
    }
    if (!(options_ & goRangeSelect)) return;
    // Past an edge, the selection goes one cell beyond what is in view.
    const int x = std::clamp(p.x(), layout_.FixedWidth(), ViewWidth() - 1);
    const int y = std::clamp(p.y(), layout_.FixedHeight(), ViewHeight() - 1);
    TGridCoord cell = layout_.CellAt(x, y, ViewWidth(), ViewHeight());
    if (cell.X < 0) return;
    if (p.x() >= ViewWidth()) ++cell.X;
    if (p.x() < layout_.FixedWidth()) --cell.X;
    if (p.y() >= ViewHeight()) ++cell.Y;
    if (p.y() < layout_.FixedHeight()) --cell.Y;
    FocusCell(cell.X, cell.Y, true);
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent*) {
    sizingCol_ = -1;
    selecting_ = false;
}

void TDrawGrid::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) SetTopRow(TopRow() - steps * kWheelRows);
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    Invalidate();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    Invalidate();
}
