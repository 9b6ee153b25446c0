// Answers the modal windows a test's next step opens, from inside their own
// message loop.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Polls for the next modal window of type W (it appears somewhere inside the
// next event handling) and hands it to the answer; up to `mal` windows, each
// once, while this object lives.
template <typename W>
class TAntwort {
  public:
    explicit TAntwort(std::function<void(W*)> answer, int mal = 1)
        : answer_(std::move(answer)), mal_(mal) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || w == last_) return;
            last_ = w;
            if (++seen >= mal_) timer_.stop();
            answer_(w);
        });
        timer_.start();
    }
    int seen = 0;

  private:
    std::function<void(W*)> answer_;
    int mal_;
    QPointer<W> last_;
    QTimer timer_;
};
