/*
 * Draws its own branch lines and fits the column widths to the content. Changes of model, font,
 * style or expansion end in Vormerken, which schedules one SpaltenMessen; that sets vorne_ and
 * inhalt_, from which LetzteSpalteFuellen derives the last section. A resize needs only this last
 * step, since the measured texts stay the same. When a measurement changes the result of
 * InhaltsBreite, a signal reports it.
 */
#include "TTreeView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    // The last column is widened by hand: stretched by the header, a text
    // wider than the pane would be cut.
    header()->setStretchLastSection(false);
    connect(this, &QTreeView::expanded, this, &TTreeView::Vormerken);
    connect(this, &QTreeView::collapsed, this, &TTreeView::Vormerken);
}

void TTreeView::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* alt = this->model()) disconnect(alt, nullptr, this, nullptr);
    QTreeView::setModel(model);
    if (!model) return;
    connect(model, &QAbstractItemModel::modelReset, this, &TTreeView::Vormerken);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TTreeView::Vormerken);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TTreeView::Vormerken);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TTreeView::Vormerken);
    connect(model, &QAbstractItemModel::dataChanged, this, &TTreeView::Vormerken);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &TTreeView::Vormerken);
    // Rows the model already holds send no signal, so their measurement is asked for here.
    Vormerken();
}

int TTreeView::InhaltsBreite() const {
    const QScrollBar* leiste = verticalScrollBar();
    return inhalt_ + 2 * frameWidth() + (leiste->isVisible() ? leiste->width() : 0);
}

void TTreeView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Vormerken();
}

void TTreeView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    LetzteSpalteFuellen();
}

void TTreeView::Vormerken() {
    if (vorgemerkt_) return;
    vorgemerkt_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before measuring, so that a change reported meanwhile schedules another pass;
        // changes that arrive before the timer fires share this one.
        vorgemerkt_ = false;
        SpaltenMessen();
    });
}

void TTreeView::SpaltenMessen() {
    const QAbstractItemModel* m = model();
    QHeaderView* kopf = header();
    const int n = kopf->count();
    if (!m || n == 0) return;
    auto breite = [&](int spalte) {
        return std::max(sizeHintForColumn(spalte),
                        isHeaderHidden() ? 0 : kopf->sectionSizeHint(spalte));
    };
    vorne_ = 0;
    for (int i = 0; i < n - 1; ++i) {
        if (kopf->isSectionHidden(i)) continue;
        const int b = breite(i);
        kopf->resizeSection(i, b);
        vorne_ += b;
    }
    int alle = vorne_ + breite(n - 1);
    // A row spanning all columns is measured by itself (the view skips it).
    const int einzug = rootIsDecorated() ? indentation() : 0;
    // sizeHintForIndex does not include the indentation, hence einzug. Only top-level rows are
    // looked at, the first 1000 at most, which bounds the cost of a long list.
    for (int r = 0; r < m->rowCount() && r < 1000; ++r)
        if (isFirstColumnSpanned(r, {}))
            alle = std::max(alle, einzug + sizeHintForIndex(m->index(r, 0)).width());
    // Taken before inhalt_ is replaced, because InhaltsBreite reads it.
    const int alt = InhaltsBreite();
    inhalt_ = alle;
    LetzteSpalteFuellen();
    if (InhaltsBreite() != alt) emit InhaltsBreiteGeaendert();
}

void TTreeView::LetzteSpalteFuellen() {
    QHeaderView* kopf = header();
    const int n = kopf->count();
    if (n == 0) return;
    // With inhalt_ 300 and vorne_ 120, a pane of 200 gives 180 and the view scrolls sideways; a
    // pane of 400 gives 280 and the columns end at its edge.
    kopf->resizeSection(n - 1, std::max(inhalt_, viewport()->width()) - vorne_);
}

void TTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    emit Change(current);
}

void TTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    const int indent = indentation();
    int level = 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++level;
    const int mid = rect.top() + rect.height() / 2;
    // The middle of a level's indentation step: with rect.left() 0 and indent 20, depth 0 is at 10
    // and depth 1 at 30.
    auto column = [&](int depth) { return rect.left() + depth * indent + indent / 2; };
    auto hasNext = [](const QModelIndex& i) { return i.sibling(i.row() + 1, 0).isValid(); };

    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    // Lines of the ancestors that have siblings below run through this row.
    QModelIndex ancestor = index.parent();
    for (int depth = level - 1; depth >= 0; --depth, ancestor = ancestor.parent())
        if (hasNext(ancestor))
            painter->drawLine(column(depth), rect.top(), column(depth), rect.bottom());
    const int x = column(level);
    const bool first = level == 0 && index.row() == 0;
    // The first root row has nothing above to join and a last sibling nothing below, so their
    // lines start or stop at mid.
    painter->drawLine(x, first ? mid : rect.top(), x, hasNext(index) ? rect.bottom() : mid);
    painter->drawLine(x, mid, rect.left() + (level + 1) * indent, mid);
    if (model()->hasChildren(index)) {
        // Drawn after the lines, as the filled box has to cover them. The level stroke alone is
        // the minus of an expanded node; a collapsed one gets the upright stroke too.
        const QRect box(x - 4, mid - 4, 8, 8);
        painter->setPen(palette().color(QPalette::Dark));
        painter->setBrush(palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(x - 2, mid, x + 2, mid);
        if (!isExpanded(index)) painter->drawLine(x, mid - 2, x, mid + 2);
    }
    painter->restore();
}
