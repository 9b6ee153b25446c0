// A tree view in the classic look: dotted lines for every level, the root
// level included, and boxed plus and minus buttons. It shows a model and owns
// nothing of it; Change reports the newly current node. Its columns are as
// wide as their texts and titles, the last one at least filling the pane: a
// text wider than the pane is scrolled to, never cut.
#pragma once

#include <QTreeView>

class TTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TTreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The width the view needs to show the rows it has opened without
    // scrolling sideways: their texts, frame and scroll bar.
    [[nodiscard]] int InhaltsBreite() const;

  signals:
    void Change(const QModelIndex& node);
    void InhaltsBreiteGeaendert();

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

  private:
    // Rows come in blocks while a file is read: measured once they are in.
    void Vormerken();
    void SpaltenMessen();
    void LetzteSpalteFuellen();

    bool vorgemerkt_ = false;
    int vorne_ = 0;   // the columns before the last, together
    int inhalt_ = 0;  // all columns' texts, spanning rows' too
};
