/*
 * Draws and drives a grid of cells. layout_ holds counts, sizes and scroll position, while the
 * widget holds the current cell, the selection and the drag state. Setters, keys and mouse change
 * the layout or move the cell through FocusCell, then bring the scroll bars in line and ask for a
 * repaint. A scroll bar moved by the user comes back the other way through scrollContentsBy, and
 * syncingScrollBars_ keeps the two directions apart. paintEvent lists the rows and columns in
 * view, and PaintArea hands their cells to DrawCell. A change of counts or sizes must be followed
 * by UpdateScrollBars, or the bars keep the old range.
 */
#include "TDrawGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {
const QColor kFixedLine(0, 0, 0);
// A colour; TGridLayout::kLine, used further down, is the width of a line in pixels.
const QColor kLine(192, 192, 192);
constexpr int kSizingSlack = 2;
constexpr int kWheelRows = 3;
}  // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a column border.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill every pixel of the viewport
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollBars();
}

void TDrawGrid::SetColCount(int count) {
    layout_.SetColCount(count);
    // The layout has the new count by now, so this clamps the current cell to it. It also drops a
    // range selection to that one cell and scrolls it into view.
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
    emit ZellenGeaendert();
}

void TDrawGrid::SetRowCount(int count) {
    layout_.SetRowCount(count);
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
    emit ZellenGeaendert();
}

void TDrawGrid::SetFixedCols(int fixed) {
    // An unchanged result from the layout ends here: the selection stays and no signal goes out.
    if (!layout_.SetFixedCols(fixed)) return;
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
    emit ZellenGeaendert();
}

void TDrawGrid::SetFixedRows(int fixed) {
    if (!layout_.SetFixedRows(fixed)) return;
    FocusCell(current_.X, current_.Y, false);
    GeometryChanged();
    emit ZellenGeaendert();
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

void TDrawGrid::SetColWidths(const std::vector<int>& widths) {
    layout_.SetColWidths(widths);
    GeometryChanged();
}

void TDrawGrid::SetRowHeights(int row, int height) {
    layout_.SetRowHeight(row, height);
    GeometryChanged();
}

void TDrawGrid::SetOptions(unsigned options) {
    options_ = options & ~(goEditing | goRowSizing);  // this grid neither edits nor sizes rows
    // Without range selection both ends must be the same cell, or an old range would stay
    // selected.
    if (!(options_ & goRangeSelect)) anchor_ = current_;
    Invalidate();
}

// Either end may lie on either side, so the corners are sorted; both are inclusive. With current_
// at (3, 5) and anchor_ at (1, 8) the result is columns 1 to 3, rows 5 to 8.
TGridRect TDrawGrid::Selection() const {
    return {std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y),
            std::max(current_.X, anchor_.X), std::max(current_.Y, anchor_.Y)};
}

void TDrawGrid::SelectAll() {
    if (!(options_ & goRangeSelect)) return;
    // Sets both ends directly, as FocusCell would scroll the last cell into view.
    const TGridCoord vorher = current_;
    current_ = {FixedCols(), FixedRows()};
    anchor_ = {std::max(ColCount() - 1, FixedCols()), std::max(RowCount() - 1, FixedRows())};
    Invalidate();
    if (current_.X != vorher.X || current_.Y != vorher.Y)
        emit AktuelleZelleGeaendert(current_.X, current_.Y);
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

// Const so that measuring works on a const grid; canvas_ is mutable for that.
TCanvas& TDrawGrid::Canvas() const {
    canvas_.SetFont(font());  // does nothing while the font stays
    return canvas_;
}

void TDrawGrid::Invalidate() { viewport()->update(); }

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    if (OnDrawCell) OnDrawCell(col, row, rect, state);
}

int TDrawGrid::FittingColWidth(int) { return -1; }

int TDrawGrid::ViewWidth() const { return viewport()->width(); }
int TDrawGrid::ViewHeight() const { return viewport()->height(); }

// Clamps the cell to those that are not fixed and scrolls it into view, so callers may pass a
// position one step or a page too far. Extending moves anchor_ and leaves current_ where it is:
// current_ is the resting end of a selection and anchor_ the moving one.
void TDrawGrid::FocusCell(int col, int row, bool extend) {
    // std::clamp needs its lower bound not above the upper one. In a grid with nothing but fixed
    // columns the current cell therefore stands at FixedCols(), where there is no column.
    const int maxCol = std::max(ColCount() - 1, FixedCols());
    const int maxRow = std::max(RowCount() - 1, FixedRows());
    const TGridCoord cell{std::clamp(col, FixedCols(), maxCol),
                          std::clamp(row, FixedRows(), maxRow)};
    const TGridCoord vorher = current_;
    if (extend && (options_ & goRangeSelect)) {
        anchor_ = cell;
    } else {
        current_ = anchor_ = cell;
    }
    layout_.ScrollInView(cell, ViewWidth(), ViewHeight());
    UpdateScrollBars();
    Invalidate();
    // Sent last, so a listener finds the selection, view and scroll bars already up to date.
    // Extending a selection sends nothing, as current_ stays.
    if (current_.X != vorher.X || current_.Y != vorher.Y)
        emit AktuelleZelleGeaendert(current_.X, current_.Y);
}

void TDrawGrid::GeometryChanged() {
    UpdateScrollBars();
    Invalidate();
}

void TDrawGrid::UpdateScrollBars() {
    // Setting a range or value makes Qt call scrollContentsBy, which would read one bar back into
    // the layout while the other still has its old value.
    syncingScrollBars_ = true;
    const int w = ViewWidth(), h = ViewHeight();
    // Put through the layout again because the view size, the counts or the sizes may have changed
    // since the position was set.
    layout_.SetTopRow(layout_.TopRow(), h);
    layout_.SetLeftCol(layout_.LeftCol(), w);
    QScrollBar* v = verticalScrollBar();
    // The range comes before the value, since a scroll bar cuts its value to the range it has. One
    // unit is one row, so the value is TopRow itself.
    v->setRange(FixedRows(), layout_.MaxTopRow(h));
    v->setPageStep(std::max(1, layout_.FullVisibleRows(h)));
    v->setValue(layout_.TopRow());
    QScrollBar* hb = horizontalScrollBar();
    hb->setRange(FixedCols(), layout_.MaxLeftCol(w));
    hb->setPageStep(std::max(1, layout_.FullVisibleCols(w)));
    hb->setValue(layout_.LeftCol());
    syncingScrollBars_ = false;
}

// The deltas are ignored: they count cells, not pixels, so the position is read from the bars and
// the whole view repainted.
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
    canvas_.SetFont(font());
    canvas_.Begin(painter);
    // The canvas lets go of the painter however the paint ends.
    struct TEnde {
        TPainterCanvas& canvas;
        // Locals are destroyed in reverse order, so this runs while the painter still exists.
        ~TEnde() { canvas.End(); }
    } ende{canvas_};
    const int w = ViewWidth(), h = ViewHeight();

    // The columns and rows in view, with their positions.
    for (TInView* v : {&fixedColsInView_, &colsInView_, &fixedRowsInView_, &rowsInView_})
        v->clear();
    // x runs on from the fixed columns into the scrolled ones, so LeftCol() starts right after the
    // fixed part. A column is listed only while x < w, which also keeps the cast to int in range.
    TPixel x = 0;
    for (int c = 0; c < FixedCols() && x < w; x += ColWidths(c) + TGridLayout::kLine, ++c)
        fixedColsInView_.emplace_back(c, static_cast<int>(x));
    for (int c = LeftCol(); c < ColCount() && x < w; x += ColWidths(c) + TGridLayout::kLine, ++c)
        colsInView_.emplace_back(c, static_cast<int>(x));
    TPixel y = 0;
    for (int r = 0; r < FixedRows() && y < h; y += RowHeights(r) + TGridLayout::kLine, ++r)
        fixedRowsInView_.emplace_back(r, static_cast<int>(y));
    for (int r = TopRow(); r < RowCount() && y < h; y += RowHeights(r) + TGridLayout::kLine, ++r)
        rowsInView_.emplace_back(r, static_cast<int>(y));
    // The last column may reach past the view, or the grid may end before it; the smaller value is
    // where painted cells stop.
    const int gridRight = static_cast<int>(std::min<TPixel>(x, w));
    const int gridBottom = static_cast<int>(std::min<TPixel>(y, h));

    // Grid lines first: the cells then cover everything but the lines.
    painter.fillRect(0, 0, gridRight, gridBottom, kLine);
    // Either option turns on the dark lines for the whole fixed part. With neither, the lines take
    // the colour of the fixed cells and vanish into them.
    const QColor fixedLine = (options_ & (goFixedVertLine | goFixedHorzLine))
                                 ? kFixedLine
                                 : palette().color(QPalette::Button);
    painter.fillRect(0, 0, static_cast<int>(std::min<TPixel>(layout_.FixedWidth(), gridRight)),
                     gridBottom, fixedLine);
    painter.fillRect(0, 0, gridRight,
                     static_cast<int>(std::min<TPixel>(layout_.FixedHeight(), gridBottom)),
                     fixedLine);

    PaintArea(painter, fixedRowsInView_, fixedColsInView_);
    PaintArea(painter, fixedRowsInView_, colsInView_);
    PaintArea(painter, rowsInView_, fixedColsInView_);
    PaintArea(painter, rowsInView_, colsInView_);

    const QColor base = palette().color(QPalette::Base);
    // The strip on the right has the full height and the one below stops at gridRight. Together
    // with the grid they cover the viewport without overlapping.
    painter.fillRect(gridRight, 0, w - gridRight, h, base);
    painter.fillRect(0, gridBottom, gridRight, h - gridBottom, base);
}

void TDrawGrid::PaintArea(QPainter& painter, const TInView& rows, const TInView& cols) {
    const TGridRect selection = Selection();
    const QPalette& colours = palette();
    for (const auto& [r, ry] : rows)
        for (const auto& [c, cx] : cols) {
            // Right and Bottom are exclusive: the grid line starts there and is not part of the
            // cell.
            const TRect rect{cx, ry, cx + ColWidths(c), ry + RowHeights(r)};
            unsigned state = 0;
            if (c < FixedCols() || r < FixedRows()) {
                state |= gdFixed;
            } else {
                if (selection.Contains(c, r)) state |= gdSelected;
                // When the widget loses the keyboard, the current cell keeps gdSelected but not
                // gdFocused, so Highlighted then gives it the highlight colours.
                if (hasFocus() && c == current_.X && r == current_.Y) state |= gdFocused;
            }
            QColor back = colours.color(QPalette::Base);
            QColor text = colours.color(QPalette::Text);
            if (state & gdFixed) {
                back = colours.color(QPalette::Button);
                text = colours.color(QPalette::ButtonText);
            } else if (Highlighted(state)) {
                back = colours.color(QPalette::Highlight);
                text = colours.color(QPalette::HighlightedText);
            }
            const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
            painter.fillRect(rect.Left, rect.Top, width, height, back);
            // Set anew for each cell, so colours that DrawCell changed do not carry over to the
            // next one.
            canvas_.SetBrush(back);
            canvas_.SetFontColor(text);
            DrawCell(c, r, rect, state);
            // The edge and the focus frame come after DrawCell, so that the cell's content cannot
            // cover them.
            if (state & gdFixed) {
                // The raised edge, as lines of a pixel that need no pen.
                const QColor& light = colours.color(QPalette::Light);
                const QColor& dark = colours.color(QPalette::Dark);
                painter.fillRect(rect.Left, rect.Top, width, 1, light);
                painter.fillRect(rect.Left, rect.Top, 1, height, light);
                painter.fillRect(rect.Left, rect.Bottom - 1, width, 1, dark);
                painter.fillRect(rect.Right - 1, rect.Top, 1, height, dark);
            }
            if (state & gdFocused) {
                // A default QPen is solid, so the first focused cell builds the pen; later ones
                // only when the text colour has changed.
                if (focusPen_.color() != colours.color(QPalette::Text) ||
                    focusPen_.style() != Qt::DotLine)
                    focusPen_ = QPen(colours.color(QPalette::Text), 1, Qt::DotLine);
                painter.setPen(focusPen_);
                // drawRect also fills with the painter's brush, which would cover what DrawCell
                // has just drawn.
                painter.setBrush(Qt::NoBrush);
                // A one pixel pen draws a pixel beyond the given size: for a cell 64 wide, 63 puts
                // the right side on its last pixel.
                painter.drawRect(rect.Left, rect.Top, width - 1, height - 1);
            }
        }
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    // With Shift the moving end of the selection goes on from where it is, not from the current
    // cell.
    const TGridCoord from = extend ? anchor_ : current_;
    const int page = std::max(1, layout_.FullVisibleRows(ViewHeight()));
    // No bounds are checked in the cases below; FocusCell clamps the result.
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
            // The view moves by the same page as the cell, so the cell keeps its place on screen.
            // From top row 21 and row 25, a page of 20 leads to 1 and 5. FocusCell alone would
            // scroll only as far as needed.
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

// Finds the column whose right border lies within kSizingSlack of x, in the fixed rows only; -1 if
// there is none. For a first column 64 wide, x from 62 to 66 hits. Where borders are close
// together, the column further left wins.
int TDrawGrid::SizingColumnAt(int x, int y) const {
    if (!(options_ & goColSizing) || y >= layout_.FixedHeight() || y < 0) return -1;
    TPixel edge = 0;
    // Moves edge on past the column it tests, so it must be called once per column, from left to
    // right.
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
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // A context menu acts on the selection, or on the cell clicked outside it.
        const TGridCoord cell = layout_.CellAt(p.x(), p.y(), ViewWidth(), ViewHeight());
        if (cell.X >= FixedCols() && cell.Y >= FixedRows() && !Selection().Contains(cell.X, cell.Y))
            FocusCell(cell.X, cell.Y, false);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // Asked before the title click: a press on a border starts a drag and does not count as a
    // click on the title.
    sizingCol_ = SizingColumnAt(p.x(), p.y());
    if (sizingCol_ >= 0) return;
    const TGridCoord cell = layout_.CellAt(p.x(), p.y(), ViewWidth(), ViewHeight());
    if (cell.X >= FixedCols() && cell.Y >= 0 && cell.Y < FixedRows()) emit TitelGeklickt(cell.X);
    if (cell.X < FixedCols() || cell.Y < FixedRows()) return;
    // Shift is passed on as it is; FocusCell ignores it without goRangeSelect.
    FocusCell(cell.X, cell.Y, event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (sizingCol_ >= 0) {
        // Measured from the column's left edge, so the border follows the mouse. With that edge at
        // 100, the mouse at 164 gives 64, and at 90 gives -10, which is raised to 1.
        const TPixel width = p.x() - layout_.ColX(sizingCol_);
        SetColWidths(sizingCol_,
                     static_cast<int>(std::clamp<TPixel>(width, 1, TGridLayout::kMaxSize)));
        return;
    }
    if (!selecting_) {
        viewport()->setCursor(SizingColumnAt(p.x(), p.y()) >= 0 ? Qt::SplitHCursor
                                                                : Qt::ArrowCursor);
        return;
    }
    if (!(options_ & goRangeSelect)) return;
    // Past an edge, the selection goes one cell beyond what is in view.
    const int x =
        static_cast<int>(std::clamp<TPixel>(p.x(), layout_.FixedWidth(), ViewWidth() - 1));
    const int y =
        static_cast<int>(std::clamp<TPixel>(p.y(), layout_.FixedHeight(), ViewHeight() - 1));
    TGridCoord cell = layout_.CellAt(x, y, ViewWidth(), ViewHeight());
    if (cell.X < 0) return;
    // The clamped point found the cell at the edge; one step further makes FocusCell scroll. In a
    // view 300 wide, a mouse at 320 is looked up at 299, and column 7 there becomes 8. Each
    // further move event scrolls again.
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

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const int col = event->button() == Qt::LeftButton ? SizingColumnAt(p.x(), p.y()) : -1;
    if (col < 0) {
        // Qt sends a double click in place of the second press, so away from a border it has to
        // act as a press, or quick clicks would be lost.
        mousePressEvent(event);
        return;
    }
    sizingCol_ = -1;  // the press before started a drag that is not wanted now
    const int width = FittingColWidth(col);
    if (width >= 0) SetColWidths(col, width);
}

namespace {
// Adds a wheel delta to what was carried, starting anew where the direction turns.
void Carry(int& carried, int delta) {
    // A rest from the old direction would otherwise swallow the start of the new one: 30 carried
    // and a delta of -10 give -10, not 20.
    if ((carried > 0 && delta < 0) || (carried < 0 && delta > 0)) carried = 0;
    carried += delta;
}
}  // namespace

// Going forward uses up the size of the row leaving at the top, going back that of the row before
// it, which comes into view. With 50 carried and rows taking 21 each, it moves two rows and leaves
// 8.
void TDrawGrid::ScrollByPixels(int& carried, bool vertical) {
    const int first = vertical ? FixedRows() : FixedCols();
    int at = vertical ? TopRow() : LeftCol();
    auto size = [&](int i) {
        return (vertical ? RowHeights(i) : ColWidths(i)) + TGridLayout::kLine;
    };
    const int last = vertical ? layout_.MaxTopRow(ViewHeight()) : layout_.MaxLeftCol(ViewWidth());
    while (carried > 0 && at < last && carried >= size(at)) carried -= size(at++);
    while (carried < 0 && at > first && -carried >= size(at - 1)) carried += size(--at);
    // Movement past either end is dropped, not saved up.
    if ((carried > 0 && at >= last) || (carried < 0 && at <= first)) carried = 0;
    if (vertical && at != TopRow()) SetTopRow(at);
    if (!vertical && at != LeftCol()) SetLeftCol(at);
}

void TDrawGrid::wheelEvent(QWheelEvent* event) {
    // Accepted even at the end of the grid, so that a surrounding scroll area does not take over
    // the movement.
    event->accept();
    QPoint angle = event->angleDelta();
    QPoint pixels = event->pixelDelta();
    // Shift turns the wheel sideways, unless the system did so already.
    if ((event->modifiers() & Qt::ShiftModifier) && angle.x() == 0 && pixels.x() == 0) {
        angle = angle.transposed();
        pixels = pixels.transposed();
    }
    if (!pixels.isNull()) {
        // Touchpads tell the pixels: rows and columns go by their own size.
        Carry(wheelPixels_.ry(), -pixels.y());
        Carry(wheelPixels_.rx(), -pixels.x());
        ScrollByPixels(wheelPixels_.ry(), true);
        ScrollByPixels(wheelPixels_.rx(), false);
        return;
    }
    // A notch (120) is kWheelRows rows or one column; parts of it add up.
    constexpr int kNotch = 120, kRowUnit = kNotch / kWheelRows;
    Carry(wheelAngle_.ry(), -angle.y());
    Carry(wheelAngle_.rx(), -angle.x());
    // Division rounds towards zero, so the rest keeps its sign. A row takes 40 units: 50 carried
    // give one row and leave 10, and -50 give -1 and leave -10.
    const int rows = wheelAngle_.y() / kRowUnit;
    const int cols = wheelAngle_.x() / kNotch;
    wheelAngle_.ry() -= rows * kRowUnit;
    wheelAngle_.rx() -= cols * kNotch;
    if (rows != 0) SetTopRow(TopRow() + rows);
    if (cols != 0) SetLeftCol(LeftCol() + cols);
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // PaintArea asks hasFocus() for the focus frame and the highlight, so a change of focus needs
    // a repaint.
    Invalidate();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    Invalidate();
}
