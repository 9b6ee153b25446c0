/*
 * Keeps the main window in step with the viewer window in front. Folgen compares that window with
 * the one followed so far, moves the signal connections over when it changed, and ends in
 * ZeigeOrt, which fills the place field and hands the viewer to the menu.
 */
#include "Talvo_HauptMdi.h"

#include <QLabel>
#include <QMdiSubWindow>

#include "TMdiArea.h"
#include "Talvo_Bilder.h"
#include "Talvo_Fenster.h"
#include "Talvo_HauptMenue.h"
#include "Talvo_StatusZeile.h"
#include "Talvo_main.h"

THauptMdi::~THauptMdi() {
    // The viewers go after this part: no more notices to it.
    Loesen();
}

void THauptMdi::Loesen() {
    for (const QMetaObject::Connection& v : verbindungen_) QObject::disconnect(v);
    verbindungen_.clear();
}

QList<TTalvoBetrachter*> THauptMdi::Betrachter() const {
    QList<TTalvoBetrachter*> list;
    // Children of other kinds, such as a comparison window, are left out, so an empty list does
    // not mean an empty area.
    for (QMdiSubWindow* w : mdi_.Children())
        if (auto* b = qobject_cast<TTalvoBetrachter*>(w)) list.append(b);
    return list;
}

TTalvoBetrachter* THauptMdi::Aktiver() const {
    return qobject_cast<TTalvoBetrachter*>(mdi_.ActiveChild());
}

void THauptMdi::Hinzu(TTalvoBetrachter* b) {
    mdi_.AddChild(b);
    b->setWindowIcon(TalvoBilder::ProgrammIcon());
    b->showMaximized();
}

void THauptMdi::Ueberlappend() { mdi_.Cascade(); }

void THauptMdi::Nebeneinander() { mdi_.TileHorizontal(); }

void THauptMdi::SymboleAnordnen() { mdi_.ArrangeIcons(); }

void THauptMdi::AlleVerkleinern() { mdi_.MinimizeAll(); }

void THauptMdi::Folgen() {
    TTalvoBetrachter* b = Aktiver();
    if (b != verbunden_) {
        // The old connections go before the new viewer is recorded; otherwise the viewer left
        // behind would still write to the status bar.
        Loesen();
        verbunden_ = b;
        d_.status_->Leere();
        if (b) {
            verbindungen_ = {
                QObject::connect(b, &TTalvoBetrachter::OrtGeaendert, &d_, [this] { ZeigeOrt(); }),
                QObject::connect(b, &TTalvoBetrachter::ArbeitGeaendert, &d_,
                                 [this] { ZeigeOrt(); }),
                QObject::connect(b, &TTalvoBetrachter::Meldung, &d_,
                                 [this](const QString& text, TWichtig wichtig) {
                                     d_.status_->Zeige(text, wichtig, text.isEmpty() ? 0 : 5000);
                                 })};
        }
    }
    // Runs for an unchanged viewer too, so each call refreshes the place and the commands.
    ZeigeOrt();
}

void THauptMdi::ZeigeOrt() {
    TTalvoBetrachter* b = verbunden_;
    ort_.setText(b ? b->Ort().join(QStringLiteral("   ")) : QString());
    d_.menue_->BefehleFolgen(b);
}
