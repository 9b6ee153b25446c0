// The place of the window in front (entity, row, field, file line, character
// set), kept at the status bar's right end. It yields to the bar's message:
// while one is shown, the place is cut at its end (whole in its tooltip), as
// it only repeats what the tree and the grid show.
#pragma once

#include <QLabel>

class QStatusBar;

class TOrtAnzeige : public QLabel {
    Q_OBJECT
  public:
    explicit TOrtAnzeige(QStatusBar* bar);

    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void PlatzLassen();
    [[nodiscard]] bool Gekuerzt() const;

    QStatusBar* bar_;
};
