// The main window's size, place and maximized state, kept in Talvo.INI
// ([Setup] Fensterlage) when it closes and brought back at the next start.
#pragma once

#include <QObject>

class QWidget;

class TFensterLage : public QObject {
    Q_OBJECT
  public:
    // Keeps fenster's place whenever it closes.
    explicit TFensterLage(QWidget& fenster);

    // Shows the window as it was left (Qt moves a place that no longer fits a
    // screen onto one); false, and nothing shown, where no place is kept or it
    // was maximized: the caller then shows it maximized as ever.
    bool Herstellen();
    // Keeps the window's place now.
    void Merken();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& fenster_;
};
