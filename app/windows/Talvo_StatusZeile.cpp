/*
 * Shows a message at once through Jetzt or keeps it in wartend_ until spaeter_ fires; seit_ and
 * wichtig_ describe the message on show and decide which of the two happens.
 */
#include "Talvo_StatusZeile.h"

#include <QStatusBar>
#include <QTimer>

TStatusZeile::TStatusZeile(QStatusBar* bar, int halten)
    : QObject(bar), bar_(bar), halten_(halten), spaeter_(new QTimer(this)) {
    spaeter_->setSingleShot(true);
    connect(spaeter_, &QTimer::timeout, this, [this] {
        if (!wartend_) return;
        const TWartend w = *std::exchange(wartend_, std::nullopt);
        Jetzt(w.text, w.wichtig, w.dauer);
    });
}

void TStatusZeile::Zeige(const QString& text, TWichtig wichtig, int dauer) {
    // With halten_ 4000, a Hinweis that comes 1000 ms after a Fehler waits another 3000 ms. A
    // message that has already left the bar protects nothing.
    const bool frisch = seit_.isValid() && seit_.elapsed() < halten_ &&
                        !bar_->currentMessage().isEmpty() && wichtig < wichtig_;
    if (!frisch) {
        Jetzt(text, wichtig, dauer);
        return;
    }
    // The latest of the less important ones waits; an empty one has nothing to say later.
    if (text.isEmpty()) {
        if (wartend_ && wartend_->wichtig <= wichtig) wartend_.reset();
        return;
    }
    if (!wartend_ || wartend_->wichtig <= wichtig) wartend_ = TWartend{text, wichtig, dauer};
    spaeter_->start(static_cast<int>(std::max<qint64>(halten_ - seit_.elapsed(), 0)));
}

void TStatusZeile::Jetzt(const QString& text, TWichtig wichtig, int dauer) {
    // What waits is dropped unless it matters more than the new message; spaeter_ may still fire
    // and then finds nothing.
    if (wartend_ && wartend_->wichtig <= wichtig) wartend_.reset();
    if (text.isEmpty()) {
        bar_->clearMessage();
        seit_.invalidate();
        wichtig_ = TWichtig::Fortschritt;
    } else {
        bar_->showMessage(text, dauer);
        seit_.start();
        wichtig_ = wichtig;
    }
    if (wartend_) spaeter_->start(halten_);
}

void TStatusZeile::Leere() {
    wartend_.reset();
    spaeter_->stop();
    Jetzt(QString(), TWichtig::Fortschritt, 0);
}
