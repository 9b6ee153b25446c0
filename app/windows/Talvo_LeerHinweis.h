// What the main window's empty MDI area says while no file is open: how to open
// one. It lies over the area and lets drops through to the main window, which
// opens what is dropped there.
#pragma once

#include <QLabel>

class TMdiArea;

class TLeerHinweis : public QLabel {
    Q_OBJECT
  public:
    explicit TLeerHinweis(TMdiArea& mdi);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Folgen();

    TMdiArea& mdi_;
};
