#include "TTreeView.h"

#include <QPainter>

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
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
    painter->drawLine(x, first ? mid : rect.top(), x, hasNext(index) ? rect.bottom() : mid);
    painter->drawLine(x, mid, rect.left() + (level + 1) * indent, mid);
    if (model()->hasChildren(index)) {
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
