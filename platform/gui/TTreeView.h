// A tree control whose nodes own their payloads. Deleting a node first raises
// Deletion for it, so the owner can free the payload as it sees fit.
#pragma once

#include <QTreeWidget>
#include <memory>

#include "TObject.h"

class TTreeNode final : public QTreeWidgetItem {
  public:
    TTreeNode(const QString& caption, std::unique_ptr<TObject> data);

    [[nodiscard]] TObject* Data() const { return data_.get(); }
    void SetData(std::unique_ptr<TObject> data) { data_ = std::move(data); }
    [[nodiscard]] int Level() const;

  private:
    std::unique_ptr<TObject> data_;
};

class TTreeView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TTreeView(QWidget* parent = nullptr);
    ~TTreeView() override;

    TTreeNode* AddRoot(const QString& caption, std::unique_ptr<TObject> data);
    TTreeNode* AddChild(TTreeNode* parent, const QString& caption, std::unique_ptr<TObject> data);
    [[nodiscard]] TTreeNode* Node(QTreeWidgetItem* item) const;
    [[nodiscard]] int NodeCount() const { return nodeCount_; }
    // The node before this one in tree order (parent or previous sibling's last
    // descendant), or none.
    [[nodiscard]] TTreeNode* Previous(TTreeNode* node) const;
    // Deletes every node, raising Deletion for each.
    void Clear();

  signals:
    void Deletion(TTreeNode* node);
    void Change(TTreeNode* node);

  protected:
    // Classic tree lines: dotted connectors for every level, the root level
    // included, and a boxed plus or minus as the expand button.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

  private:
    void DeleteNode(TTreeNode* node);
    int nodeCount_ = 0;
    bool clearing_ = false;
};
