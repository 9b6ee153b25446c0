/*
 * Shows or hides a message with its buttons; the hidden state itself stands for "no message", and
 * the bar starts that way.
 */
#include "TMeldeLeiste.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TMeldeLeiste::TMeldeLeiste(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 243, 205));
    p.setColor(QPalette::WindowText, QColor(60, 45, 0));
    setPalette(p);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(6, 3, 6, 3);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    layout_->addWidget(text_, 1);
    hide();
}

void TMeldeLeiste::Zeige(const QString& text, const QList<QAction*>& knoepfe) {
    text_->setText(text);
    // The buttons are rebuilt only when the list of actions differs, so a new text for the same
    // actions keeps them, also after Verbirg.
    if (knoepfe != knoepfe_) {
        qDeleteAll(buttons_);
        buttons_.clear();
        knoepfe_ = knoepfe;
        for (QAction* a : knoepfe_) {
            auto* b = new QToolButton(this);
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            layout_->addWidget(b);
            buttons_.append(b);
        }
    }
    show();
}

void TMeldeLeiste::Verbirg() {
    text_->clear();
    hide();
}

// isHidden() asks about this bar alone: the text is still returned while only a parent window is
// not shown.
QString TMeldeLeiste::Text() const { return isHidden() ? QString() : text_->text(); }
