#include "TTreeView.h"

#include <QPainter>

TTreeNode::TTreeNode(const QString& caption, std::unique_ptr<TObject> data)
    : QTreeWidgetItem(QStringList{caption}), data_(std::move(data)) {}

int TTreeNode::Level() const {
    int level = 0;
    for (auto* p = parent(); p; p = p->parent()) ++level;
    return level;
}

TTreeView::TTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(NoEditTriggers);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!clearing_) emit Change(Node(current));
    });
}

TTreeView::~TTreeView() { Clear(); }

TTreeNode* TTreeView::AddRoot(const QString& caption, std::unique_ptr<TObject> payload) {
    auto* node = new TTreeNode(caption, std::move(payload));
    addTopLevelItem(node);
    ++nodeCount_;
    return node;
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const QString& caption,
                               std::unique_ptr<TObject> payload) {
    auto* node = new TTreeNode(caption, std::move(payload));
    parent->addChild(node);
    ++nodeCount_;
    return node;
}

TTreeNode* TTreeView::Node(QTreeWidgetItem* item) const { return static_cast<TTreeNode*>(item); }

TTreeNode* TTreeView::Previous(TTreeNode* node) const {
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    if (index == 0) return Node(parent);
    QTreeWidgetItem* item = parent ? parent->child(index - 1) : topLevelItem(index - 1);
    while (item->childCount() > 0) item = item->child(item->childCount() - 1);
    return Node(item);
}

void TTreeView::DeleteNode(TTreeNode* node) {
    while (node->childCount() > 0) DeleteNode(Node(node->child(node->childCount() - 1)));
    emit Deletion(node);
    delete node;
    --nodeCount_;
}

void TTreeView::Clear() {
    clearing_ = true;
    while (topLevelItemCount() > 0) DeleteNode(Node(topLevelItem(topLevelItemCount() - 1)));
    clearing_ = false;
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
