// The viewer window's view of the file's lines: switching to it and back, and
// what shows in place of the grid where the file has no entity. Finding and
// going to in the lines are among the window's commands (TFensterBefehle).
#include <QLabel>

#include "TTreeView.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Uebersetzt.h"

QString TTalvoBetrachter::OhneEntitaetText() const {
    return Tr("TTalvoBetrachter", "Die Datei enthält keine Entität: keine Definitionszeile „DH“.");
}

void TTalvoBetrachter::ZeigeFlaeche() {
    const TAdisModell* m = Modell();
    // Only once the whole file is read: a stopped reading may have stopped short.
    const bool ohne = !zeilenModus_ && m && m->Leser() && m->Stand().fertig &&
                      !lader_->Abgebrochen() && m->Anzahl() == 0;
    if (ohne)
        ohneEntitaet_->setText(OhneEntitaetText() +
                               Tr("TTalvoBetrachter",
                                  "\n\n„Ansicht › Zeilen der Datei“ (Strg+L) zeigt "
                                  "ihre Zeilen."));
    Anzeige->setVisible(!zeilenModus_ && !ohne);
    ohneEntitaet_->setVisible(ohne);
    zeilen_->setVisible(zeilenModus_);
}

void TTalvoBetrachter::SetZeilenAnsicht(bool value) {
    if (value == zeilenModus_) return;
    zeilenModus_ = value;
    if (value) zeilen_->Aktiviere();
    // The find bar has no columns to offer in the lines.
    ZeigeSpalten();
    ZeigeFlaeche();
    if (value) {
        zeilen_->setFocus();
    } else if (Anzeige->isVisible()) {
        Anzeige->setFocus();
    } else {
        tvFelder->setFocus();
    }
    emit OrtGeaendert();
}

QString TTalvoBetrachter::ZeigeDateiZeile(std::uint64_t nr) {
    SetZeilenAnsicht(true);
    return zeilen_->GeheZuZeile(nr);
}

QStringList TTalvoBetrachter::ZeilenOrt() const {
    const std::uint64_t zeilen = zeilen_->Zeilen();
    const std::uint64_t akt = zeilen_->AktZeile();
    const QString von =
        zeilen_->Gezaehlt() ? Tausender(zeilen) : Tausender(zeilen) + QStringLiteral(" …");
    if (akt == 0) return {Tr("TTalvoBetrachter", "Zeilen der Datei: %1").arg(von)};
    return {Tr("TTalvoBetrachter", "Zeile %1 von %2 der Datei").arg(Tausender(akt), von)};
}
