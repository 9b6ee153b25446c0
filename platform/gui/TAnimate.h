// A busy animation that loops through its frames by itself. The frame follows
// the clock, so it also moves when the owner only lets paint events through now
// and then during a long synchronous job.
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QVector>
#include <QWidget>

class TAnimate : public QWidget {
    Q_OBJECT
  public:
    explicit TAnimate(QWidget* parent = nullptr);

    void SetFrames(QVector<QPixmap> frames);
    // Plays from the first frame; shows the control.
    void Start();
    // Stops and hides.
    void Stop();
    [[nodiscard]] int Frame() const;

    static constexpr int kFrameMs = 60;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVector<QPixmap> frames_;
    QElapsedTimer clock_;
    QTimer tick_;
};
