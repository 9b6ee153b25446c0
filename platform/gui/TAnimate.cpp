/*
 * Paints the pixmap that the elapsed time selects, centred in the widget. The timer only asks for
 * repaints and counts nothing, so late or merged ticks skip frames instead of slowing the loop.
 */
#include "TAnimate.h"

#include <QPainter>

TAnimate::TAnimate(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    tick_.setInterval(kFrameMs);
    connect(&tick_, &QTimer::timeout, this, [this] { update(); });
    clock_.start();
    hide();
}

void TAnimate::SetFrames(QVector<QPixmap> frames) {
    frames_ = std::move(frames);
    update();
}

void TAnimate::Start() {
    clock_.restart();
    tick_.start();
    show();
    raise();
}

void TAnimate::Stop() {
    tick_.stop();
    hide();
}

int TAnimate::Frame() const {
    if (frames_.isEmpty()) return 0;
    // With 10 frames, 1500 ms gives 1500 / 60 = 25, and 25 % 10 = frame 5.
    return static_cast<int>((clock_.elapsed() / kFrameMs) % frames_.size());
}

void TAnimate::paintEvent(QPaintEvent*) {
    if (frames_.isEmpty()) return;
    QPainter painter(this);
    const QPixmap& frame = frames_[Frame()];
    painter.drawPixmap((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}
