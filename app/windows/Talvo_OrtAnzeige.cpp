#include "Talvo_OrtAnzeige.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolTip>

TOrtAnzeige::TOrtAnzeige(QStatusBar* bar) : QLabel(bar), bar_(bar) {
    // Cut on purpose where a message needs the room; the test of texts
    // that fit knows it by this.
    setProperty("talvoGekuerzt", true);
    bar_->addPermanentWidget(this);
    bar_->installEventFilter(this);
    connect(bar_, &QStatusBar::messageChanged, this, &TOrtAnzeige::PlatzLassen);
}

QSize TOrtAnzeige::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

bool TOrtAnzeige::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && Gekuerzt()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

bool TOrtAnzeige::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) PlatzLassen();
    return QLabel::eventFilter(watched, event);
}

void TOrtAnzeige::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QRect r = contentsRect();
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
}

void TOrtAnzeige::PlatzLassen() {
    const QString meldung = bar_->currentMessage();
    if (meldung.isEmpty()) {
        setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    // The bar draws its message from 6 pixels in up to its first permanent widget.
    const int frei = bar_->width() - 18 - bar_->fontMetrics().horizontalAdvance(meldung) - 16;
    setMaximumWidth(std::max(frei, 0));
}

bool TOrtAnzeige::Gekuerzt() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}
