/*
 * Fits the splitter's first pane to the content width the tree reports, again on each report and
 * each resize of the splitter, until gezogen_ is set by a drag or by a stored width.
 */
#include "Talvo_BaumBreite.h"

#include <QEvent>
#include <QSplitter>
#include <algorithm>

#include "Orv_ini.h"
#include "TIniFile.h"
#include "TTreeView.h"

TBaumBreite::TBaumBreite(QSplitter* splitter, TTreeView* baum, int mindestens)
    : QObject(splitter),
      splitter_(splitter),
      baum_(baum),
      mindestens_(mindestens),
      gezogen_(!IniDatei().ReadString("Setup", "Baumbreite", "").empty()) {
    connect(baum_, &TTreeView::InhaltsBreiteGeaendert, this, &TBaumBreite::Anpassen);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { gezogen_ = true; });
    splitter_->installEventFilter(this);
}

bool TBaumBreite::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) Anpassen();
    return QObject::eventFilter(watched, event);
}

void TBaumBreite::Anpassen() {
    if (gezogen_) return;
    const int gesamt = splitter_->width() - splitter_->handleWidth();
    if (gesamt <= mindestens_) return;
    // With a minimum of 200 and 1000 to share, the limit is 400. With 300 to share it would be
    // 120, so it is raised to 200: std::clamp needs its lower bound no higher than the upper.
    const int grenze = std::max(mindestens_, gesamt * 2 / 5);
    const int breite = std::clamp(baum_->InhaltsBreite(), mindestens_, grenze);
    splitter_->setSizes({breite, gesamt - breite});
}
