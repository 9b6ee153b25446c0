// F6 and Shift+F6 move the keyboard from pane to pane of a window (tree,
// grid, find bar, report), as Tab does from control to control: each press
// goes to the next (previous) pane that is shown, round the ring.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QWidget;

class TBereichsWechsel : public QObject {
    Q_OBJECT
  public:
    // bereiche: the window's panes in order, asked anew at each press.
    TBereichsWechsel(QWidget* fenster, std::function<QList<QWidget*>()> bereiche);
    // The pane after (before) the one that has the keyboard; false where
    // none is shown.
    bool Wechsle(bool vorwaerts);

  private:
    std::function<QList<QWidget*>()> bereiche_;
};
