// The viewer window's layout and wiring: the entity tree beside the grid, the
// bar above it, the file's lines and the sentence for a file without an
// entity in its place, the find bar under it, the report pane under that, the
// splitters between them with the tree's width kept, and the tree's and the
// grid's context menus; their signals go to the window's commands. A part of
// the viewer window (TTalvoBetrachter).
#pragma once

#include <QObject>

class QMenu;
class QSplitter;
class QWidget;
class TTalvoBetrachter;

class TFensterAufbau : public QObject {
  public:
    explicit TFensterAufbau(TTalvoBetrachter& fenster) : f_(fenster) {}

    // Makes the window's widgets in client and wires them.
    void Baue(QWidget* client);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BaueBaum(QSplitter* splitter);
    void BaueRaster(QWidget* rechts);
    void GridMenue(QMenu* menu);

    TTalvoBetrachter& f_;
    bool baumBreiteNeu_ = false;  // the splitter moved since the width was kept
};
