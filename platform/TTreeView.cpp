/*
 * A tree whose nodes own a payload object. Nodes enter through AddRoot and AddChild and leave
 * through DeleteNode, which keep nodeCount_ in step; Clear() empties the tree by the same path.
 */
#include "TTreeView.h"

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
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) {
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

// Unchecked, so it relies on the items being TTreeNodes, as those from AddRoot and AddChild are.
// Null stays null.
TTreeNode* TTreeView::Node(QTreeWidgetItem* item) const { return static_cast<TTreeNode*>(item); }

TTreeNode* TTreeView::Selected() const { return Node(currentItem()); }

// The node above this one in a fully expanded tree: the parent for a first child, null for the
// first root, otherwise the last descendant of the sibling before.
TTreeNode* TTreeView::Previous(TTreeNode* node) const {
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    if (index == 0) return Node(parent);
    QTreeWidgetItem* item = parent ? parent->child(index - 1) : topLevelItem(index - 1);
    while (item->childCount() > 0) item = item->child(item->childCount() - 1);
    return Node(item);
}

// Children go before their parent, and Deletion is sent while the node and its payload still
// exist.
void TTreeView::DeleteNode(TTreeNode* node) {
    while (node->childCount() > 0) DeleteNode(Node(node->child(node->childCount() - 1)));
    emit Deletion(node);
    delete node;
    --nodeCount_;
}

void TTreeView::Clear() {
    // Deleting the current node makes another one current, which would send Change for nodes about
    // to go.
    clearing_ = true;
    while (topLevelItemCount() > 0) DeleteNode(Node(topLevelItem(topLevelItemCount() - 1)));
    clearing_ = false;
}
