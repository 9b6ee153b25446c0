/*
 * Fills one place in the window with one of three widgets: the grid, the sentence for a file
 * without an entity, or the file's lines. SetZeilenAnsicht changes the mode flag, which the window
 * holds, and then calls Zeige, which works out all three visibilities from that flag and the state
 * of the reading. Zeige must therefore run again whenever either of them changes.
 */
#include "Talvo_FensterFlaeche.h"

#include <QLabel>

#include "TTreeView.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Uebersetzt.h"

// The texts keep the context of the window, which they came from.

QString TFensterFlaeche::OhneEntitaetText() {
    return Tr("TTalvoBetrachter", "Die Datei enthält keine Entität: keine Definitionszeile „DH“.");
}

void TFensterFlaeche::Zeige() {
    const TAdisModell* m = f_.Modell();
    // Only once the whole file is read: a stopped reading may have stopped short.
    const bool ohne = !f_.zeilenModus_ && m && m->Leser() && m->Stand().fertig &&
                      !f_.lader_->Abgebrochen() && m->Anzahl() == 0;
    if (ohne)
        f_.ohneEntitaet_->setText(OhneEntitaetText() +
                                  Tr("TTalvoBetrachter",
                                     "\n\n„Ansicht › Zeilen der Datei“ (Strg+L) zeigt "
                                     "ihre Zeilen."));
    // One of the three is shown at a time: ohne can be true only outside the line mode.
    f_.Anzeige->setVisible(!f_.zeilenModus_ && !ohne);
    f_.ohneEntitaet_->setVisible(ohne);
    f_.zeilen_->setVisible(f_.zeilenModus_);
}

void TFensterFlaeche::SetZeilenAnsicht(bool value) {
    // An unchanged mode leaves the focus alone and emits nothing; ZeigeDateiZeile counts on this
    // when the lines are already shown.
    if (value == f_.zeilenModus_) return;
    f_.zeilenModus_ = value;
    if (value) f_.zeilen_->Aktiviere();
    // The find bar has no columns to offer in the lines.
    f_.ZeigeSpalten();
    Zeige();
    if (value) {
        f_.zeilen_->setFocus();
    } else if (f_.Anzeige->isVisible()) {
        f_.Anzeige->setFocus();
    } else {
        f_.tvFelder->setFocus();
    }
    emit f_.OrtGeaendert();
}

QString TFensterFlaeche::ZeigeDateiZeile(std::uint64_t nr) {
    SetZeilenAnsicht(true);
    return f_.zeilen_->GeheZuZeile(nr);
}

QStringList TFensterFlaeche::ZeilenOrt() const {
    const std::uint64_t zeilen = f_.zeilen_->Zeilen();
    const std::uint64_t akt = f_.zeilen_->AktZeile();
    const QString von =
        f_.zeilen_->Gezaehlt() ? Tausender(zeilen) : Tausender(zeilen) + QStringLiteral(" …");
    // Lines count from 1, so 0 means that there is no current line.
    if (akt == 0) return {Tr("TTalvoBetrachter", "Zeilen der Datei: %1").arg(von)};
    return {Tr("TTalvoBetrachter", "Zeile %1 von %2 der Datei").arg(Tausender(akt), von)};
}
