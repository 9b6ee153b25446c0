/*
 * Ties the window to its loader: the constructor connects the loader's signals to the handlers
 * here, while LadeDatei and NeuLaden start a reading. NeuesModell then puts the new model into the
 * tree, the view and the lines, Nachziehen catches up as the model grows, and Gelesen does so a
 * last time and releases the work that waited. What is shown lives in the window; this part holds
 * nothing but a reference to it.
 */
#include "Talvo_FensterLesen.h"

#include <QApplication>
#include <memory>

#include "TAnimate.h"
#include "TApplication.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Fenster.h"
#include "Talvo_FensterBefehle.h"
#include "Talvo_FensterFilter.h"
#include "Talvo_FensterFlaeche.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefSteuerung.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;

}  // namespace

TFensterLesen::TFensterLesen(TTalvoBetrachter& fenster) : f_(fenster) {
    TDateiLader* lader = f_.lader_;
    // The window is the context of these connections, since this part is no QObject. They would
    // outlive it, so the destructor has to cut them.
    QObject::connect(lader, &TDateiLader::NeuesModell, &f_, [this] { NeuesModell(); });
    QObject::connect(lader, &TDateiLader::Gelesen, &f_, [this] { Nachziehen(); });
    QObject::connect(lader, &TDateiLader::Fertig, &f_, [this] { Gelesen(); });
    QObject::connect(lader, &TDateiLader::NeuLadenGewuenscht, &f_,
                     [this] { RunHandler([this] { f_.NeuLaden(); }); });
    QObject::connect(lader, &TDateiLader::ZustandGeaendert, &f_, [this] { LesbarZeigen(); });
}

TFensterLesen::~TFensterLesen() {
    // The loader goes after this part: no more signals to it.
    QObject::disconnect(f_.lader_, nullptr, &f_, nullptr);
}

void TFensterLesen::LesbarZeigen() {
    const TZeilenLeser* leser = f_.lader_->Modell()->Leser();
    QPalette p = f_.Anzeige->palette();
    // Without a reader the normal background stays; only a reader that can no longer read gives
    // the grid and the lines the background colour of the window.
    p.setColor(QPalette::Base, leser && !leser->Lesbar()
                                   ? QApplication::palette().color(QPalette::Window)
                                   : QApplication::palette().color(QPalette::Base));
    f_.Anzeige->setPalette(p);
    f_.Anzeige->Invalidate();
    f_.zeilen_->setPalette(p);
    f_.zeilen_->Invalidate();
}

void TFensterLesen::LadeDatei() {
    // Work on the model that goes now ends first, and says so.
    f_.arbeit_->Abloesen(TFensterArbeit::TArt::Entitaet);
    f_.arbeit_->Abloesen(TFensterArbeit::TArt::Datei);
    f_.lader_->Lade();
    f_.arbeit_->ZeigeArbeit();
}

void TFensterLesen::NeuesModell() {
    const std::shared_ptr<TAdisModell>& modell = f_.lader_->Modell();
    TEntitaetsSicht sicht(*modell, modell->Leser());
    sicht.SetUnterstrich(f_.Unterstrich());
    sicht.SetAufbereitet(f_.Aufbereitet());
    sicht.SetLexikon(f_.lexikon_);
    // Cp1252 stands in until the reading finds a character set; Nachziehen then replaces it,
    // unless one was chosen.
    sicht.SetZeichensatz(f_.zeichensatzWahl_.value_or(TZeichensatz::Cp1252));
    f_.sicht_ = std::move(sicht);
    f_.baum_->SetModell(modell.get());
    f_.zeilen_->SetModell(modell);
    // SetZeilenAnsicht activates the lines only on a change of mode, so a new model in the line
    // mode needs it here.
    if (f_.zeilenModus_) f_.zeilen_->Aktiviere();
    f_.flaeche_->Zeige();
    // Findings are of the file as it was; a new reading drops them.
    f_.pruefung_->ZeigeBefunde(nullptr);
    f_.filter_->FilterVergessen();
    f_.Anzeige->Leere();
    // Raised after Zeige, so that it lies above whichever widget has just become visible.
    f_.anLesen->raise();
    f_.anLesen->Start();
    emit f_.OrtGeaendert();
}

// Runs again and again during a reading, so each step first checks whether there is something new
// to do.
void TFensterLesen::Nachziehen() {
    f_.baum_->Nachziehen();
    const TAdisModell::TStand stand = f_.lader_->Modell()->Stand();
    if (!f_.zeichensatzWahl_ && stand.zeichensatz != f_.Zeichensatz()) {
        f_.sicht_.SetZeichensatz(stand.zeichensatz);
        f_.ZeigeSpalten();
    }
    if (!f_.sicht_.HatEntitaet()) {
        // Selected only while no entity is shown, so a selection made during the reading is not
        // overturned.
        if (stand.entitaeten > 0) f_.tvFelder->setCurrentIndex(f_.baum_->EntitaetsKnoten(0));
    } else if (std::min(f_.sicht_.Zeilen(), kMaxZeilen) != f_.Anzeige->Zeilen()) {
        // The comparison uses the capped count: once the grid holds kMaxZeilen rows, an entity
        // that grows further no longer refills it.
        f_.ZeigeZeilen(f_.Anzeige->Row());
    }
}

void TFensterLesen::Gelesen() {
    // Catches up first, so that the row count tested below is that of the finished entity.
    Nachziehen();
    f_.flaeche_->Zeige();
    f_.anLesen->Stop();
    f_.arbeit_->ZeigeArbeit();
    const TEntitaetsSicht& sicht = f_.sicht_;
    f_.lader_->SetHinweis(sicht.HatEntitaet() && sicht.Zeilen() > kMaxZeilen
                              ? Tr("TFensterLesen",
                                   "Die Entität hat %1 Zeilen; das Raster zeigt die "
                                   "ersten %2.")
                                    .arg(Tausender(sicht.Zeilen()), Tausender(kMaxZeilen))
                              : QString());
    emit f_.OrtGeaendert();
    emit f_.DateiGelesen();
    // What was asked for while the file was read runs now.
    f_.arbeit_->LadenBeendet();
}

void TFensterLesen::NeuLaden() {
    // Entity, field and cell are noted before the loader starts, because NeuesModell empties the
    // grid and gives the tree another model.
    const QModelIndex knoten = f_.tvFelder->currentIndex();
    const int entitaet = TBaumModell::EntitaetVon(knoten);
    // Only a node with a parent is a field. The third field below an entity gives 2; the entity's
    // own node gives -1 and is later selected itself.
    const int feld = knoten.isValid() && knoten.parent().isValid() ? knoten.row() : -1;
    const int zeile = f_.Anzeige->Row(), spalte = f_.Anzeige->Col();
    f_.arbeit_->Abloesen(TFensterArbeit::TArt::Entitaet);
    f_.arbeit_->Abloesen(TFensterArbeit::TArt::Datei);
    // Returns before anything is connected, so a reading that did not start leaves no handler
    // behind for a later one.
    if (!f_.lader_->NeuLaden()) return;
    f_.arbeit_->ZeigeArbeit();
    // The entity and cell come back once the reading has read them.
    auto wieder = std::make_shared<QMetaObject::Connection>();
    // The handler shares the connection's handle, so that it can disconnect itself at its first
    // run and restore the place once. It works through the window and captures nothing of this
    // part.
    TTalvoBetrachter& f = f_;
    *wieder = QObject::connect(f.lader_, &TDateiLader::Fertig, &f, [=, &f] {
        // Qt calls slots in the order of their connection, so Gelesen has already run and may have
        // selected the first entity; the selection below replaces that.
        QObject::disconnect(*wieder);
        // The file may have fewer entities now. With entity 4 noted and 3 read, the selection
        // stays as it is.
        if (entitaet < 0 || entitaet >= static_cast<int>(f.lader_->Modell()->Anzahl())) return;
        const QModelIndex e = f.baum_->EntitaetsKnoten(entitaet);
        const QModelIndex fk = feld >= 0 ? f.baum_->index(feld, 0, e) : QModelIndex();
        f.tvFelder->setCurrentIndex(fk.isValid() ? fk : e);
        // Row and column come after the selection in the tree, since their limits are those of the
        // entity then in the grid.
        if (zeile < f.Anzeige->RowCount()) f.Anzeige->SetRow(zeile);
        if (spalte < f.Anzeige->ColCount()) f.Anzeige->SetCol(spalte);
    });
}
