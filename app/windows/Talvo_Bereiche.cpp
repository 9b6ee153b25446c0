/*
 * Binds F6 and Shift+F6 on the window to Wechsle, which takes the panes shown and enabled at that
 * moment, finds the one holding the focus and gives the focus to its neighbour through Ziel.
 */
#include "Talvo_Bereiche.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace {

// Where a pane takes the keyboard: itself, or its first control that Tab reaches.
QWidget* Ziel(QWidget* bereich) {
    if (bereich->focusProxy()) return bereich->focusProxy();
    if (bereich->focusPolicy() & Qt::TabFocus) return bereich;
    // The focus chain is a ring through the whole window, so controls outside the pane are skipped
    // and meeting the pane again ends the search.
    for (QWidget* w = bereich->nextInFocusChain(); w && w != bereich; w = w->nextInFocusChain())
        if (bereich->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return bereich;
}

}  // namespace

TBereichsWechsel::TBereichsWechsel(QWidget* fenster, std::function<QList<QWidget*>()> bereiche)
    : QObject(fenster), bereiche_(std::move(bereiche)) {
    for (const bool vorwaerts : {true, false}) {
        auto* taste = new QShortcut(
            vorwaerts ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6), fenster);
        taste->setContext(Qt::WidgetWithChildrenShortcut);
        connect(taste, &QShortcut::activated, this, [this, vorwaerts] { Wechsle(vorwaerts); });
    }
}

bool TBereichsWechsel::Wechsle(bool vorwaerts) {
    QList<QWidget*> da;
    for (QWidget* b : bereiche_())
        if (b && b->isVisible() && b->isEnabled()) da << b;
    if (da.isEmpty()) return false;
    const QWidget* fokus = QApplication::focusWidget();
    qsizetype jetzt = -1;
    for (qsizetype i = 0; i < da.size(); ++i)
        if (fokus && (fokus == da[i] || da[i]->isAncestorOf(fokus))) jetzt = i;
    const qsizetype n = da.size();
    // Adding n - 1 steps back without going negative: of four panes, 0 leads to (0 + 3) % 4 = 3.
    // With the focus in none, the ring starts at its first or last pane.
    const qsizetype naechster =
        jetzt < 0 ? (vorwaerts ? 0 : n - 1) : (jetzt + (vorwaerts ? 1 : n - 1)) % n;
    Ziel(da[naechster])->setFocus(Qt::OtherFocusReason);
    return true;
}
