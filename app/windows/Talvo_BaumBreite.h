// The tree pane of a viewer window as wide as the names it shows, up to two
// fifths of the window, and never narrower than it was made; once the user has
// dragged it (kept in [Setup] Baumbreite), it keeps the width dragged to.
#pragma once

#include <QObject>

class QSplitter;
class TTreeView;

class TBaumBreite : public QObject {
    Q_OBJECT
  public:
    // The tree is the splitter's first pane; mindestens: its width without names.
    TBaumBreite(QSplitter* splitter, TTreeView* baum, int mindestens);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Anpassen();

    QSplitter* splitter_;
    TTreeView* baum_;
    int mindestens_;
    bool gezogen_;
};
