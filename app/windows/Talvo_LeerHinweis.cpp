/*
 * Lays a label over the MDI viewport that is visible while the area has no children. Folgen sets
 * its size, stacking and visibility together, at the start, on ActiveFormChange and when the
 * viewport is resized.
 */
#include "Talvo_LeerHinweis.h"

#include <QEvent>
#include <QKeySequence>

#include "TMdiArea.h"
#include "Uebersetzt.h"

TLeerHinweis::TLeerHinweis(TMdiArea& mdi) : QLabel(mdi.viewport()), mdi_(mdi) {
    setObjectName(QStringLiteral("LeerHinweis"));
    setText(Tr("TLeerHinweis",
               "Keine Datei geöffnet.\n\nDatei › Öffnen (%1),\noder ADIS-Dateien "
               "hierher ziehen.")
                .arg(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText)));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setForegroundRole(QPalette::PlaceholderText);
    // Clicks and drops belong to the area under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout holds the label, so it learns of the viewport's new size through this filter.
    mdi_.viewport()->installEventFilter(this);
    connect(&mdi_, &TMdiArea::ActiveFormChange, this, &TLeerHinweis::Folgen);
    Folgen();
}

void TLeerHinweis::Folgen() {
    setGeometry(mdi_.viewport()->rect());
    // Keeps it beneath its siblings in the viewport.
    lower();
    setVisible(mdi_.Children().isEmpty());
}

bool TLeerHinweis::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_.viewport() && event->type() == QEvent::Resize) Folgen();
    return QLabel::eventFilter(watched, event);
}
