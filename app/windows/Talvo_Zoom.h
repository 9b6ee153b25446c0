// Zoom of the viewer windows: their grids, trees and report panes drawn larger
// or smaller, one level for every window in the main window's MDI area, kept
// in Talvo.INI ([Setup] Zoom, in percent) and applied at start. Row heights
// and column widths follow the font. "Ansicht › Vergrößern, Verkleinern,
// Normale Größe" (Ctrl+Plus, Ctrl+Minus, Ctrl+0) and Ctrl+wheel over a pane.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TMdiArea;

// Draws pane (a text grid or a tree) at prozent of the size it was made with.
// Repeating it with another level starts from that size again, not from the
// last one; a column the user widened keeps its share.
void ZoomeBereich(QWidget& pane, int prozent);

class TZoom : public QObject {
    Q_OBJECT
  public:
    // Adds its three commands to menu, takes the kept level and follows the
    // windows of mdi: each one coming in gets the level.
    TZoom(TMdiArea& mdi, QMenu& menu, QObject* parent);

    [[nodiscard]] int Prozent() const { return prozent_; }
    // To the nearest level in range; kept and applied to every window at once.
    void SetProzent(int prozent);
    void Groesser();
    void Kleiner();
    // The level to every pane of the area's windows.
    void Anwenden();

    [[nodiscard]] QAction* GroesserAktion() const { return groesser_; }
    [[nodiscard]] QAction* KleinerAktion() const { return kleiner_; }
    [[nodiscard]] QAction* NormalAktion() const { return normal_; }

    static constexpr int kNormal = 100;
    static constexpr int kStufen[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TMdiArea& mdi_;
    int prozent_ = kNormal;
    int rad_ = 0;  // parts of a wheel's notch not yet turned into a step
    QAction* groesser_;
    QAction* kleiner_;
    QAction* normal_;
};
