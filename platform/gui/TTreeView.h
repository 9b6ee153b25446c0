// A tree view in the classic look: dotted lines for every level, the root
// level included, and boxed plus and minus buttons. It shows a model and owns
// nothing of it; Change reports the newly current node.
#pragma once

#include <QTreeView>

class TTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TTreeView(QWidget* parent = nullptr);

  signals:
    void Change(const QModelIndex& node);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
};
