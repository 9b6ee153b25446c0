// The viewer window's view of the file's lines: switching to it and back,
// going to a line, finding in the lines as work of its own, and what shows in
// place of the grid where the file has no entity.
#include <QLabel>
#include <QMessageBox>
#include <algorithm>

#include "TArbeiter.h"
#include "TTreeView.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenIndex.h"
#include "Talvo_ZeilenLeser.h"

QString TTalvoBetrachter::OhneEntitaetText() const {
    return QStringLiteral("Die Datei enthält keine Entität: keine Definitionszeile „DH“.");
}

void TTalvoBetrachter::ZeigeFlaeche() {
    const TAdisModell* m = Modell();
    // Only once the whole file is read: a stopped reading may have stopped short.
    const bool ohne = !zeilenModus_ && m && m->Leser() && m->Stand().fertig &&
                      !lader_->Abgebrochen() && m->Anzahl() == 0;
    if (ohne)
        ohneEntitaet_->setText(OhneEntitaetText() +
                               QStringLiteral("\n\n„Ansicht › Zeilen der Datei“ (Strg+L) zeigt "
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
    if (akt == 0) return {QStringLiteral("Zeilen der Datei: %1").arg(von)};
    return {QStringLiteral("Zeile %1 von %2 der Datei").arg(Tausender(akt), von)};
}

bool TTalvoBetrachter::ZeilenSucheWeiter(bool vorwaerts) {
    const QString text = suchLeiste_->Text();
    if (text.isEmpty()) {
        ZeigeSuche();
        return false;
    }
    const std::shared_ptr<TZeilenIndex> index = zeilen_->Index();
    if (!index || !zeilen_->Gezaehlt()) {
        emit Meldung(
            QStringLiteral("Die Zeilen der Datei werden noch gezählt; bitte gleich noch "
                           "einmal suchen."));
        return false;
    }
    std::string bytes;
    // A character the file's set lacks is in no line.
    const bool kodiert = Kodiere(text, Zeichensatz(), bytes);
    const TSuchMuster muster(bytes, suchLeiste_->GrossKlein(), suchLeiste_->GanzeZelle(),
                             Zeichensatz());
    const std::uint64_t ab = std::max<std::uint64_t>(zeilen_->AktZeile(), 1) - 1;
    const std::shared_ptr<TZeilenLeser> leser = lader_->Modell()->NeuerLeser();
    auto ergebnis = std::make_shared<TZeilenTreffer>();
    return Starte(
        TFensterArbeit::TArt::Entitaet, QStringLiteral("Suche"),
        [=](TArbeit& arbeit) {
            if (kodiert && leser)
                *ergebnis = SucheZeile(*index, *leser, muster, ab, vorwaerts, &arbeit);
        },
        [this, ergebnis, text, vorwaerts](const TArbeit&) {
            const TZeilenTreffer& e = *ergebnis;
            const QString hinweis =
                SuchHinweis(e.gefunden, e.umgelaufen, e.abgebrochen, e.lesefehler, vorwaerts, text);
            if (e.gefunden) {
                (void)zeilen_->GeheZuZeile(e.zeile + 1);
                if (suchLeiste_->isHidden()) zeilen_->setFocus();
            }
            suchLeiste_->SetGefunden(e.gefunden);
            suchLeiste_->SetHinweis(hinweis);
            emit Meldung(hinweis);
            emit OrtGeaendert();
        });
}

void TTalvoBetrachter::ZeilenGeheZuDialog() {
    TGeheZuDialog dialog(0, zeilen_->AktZeile(), this);
    dialog.NurDateiZeilen(zeilen_->Zeilen());
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), true);
        if (fehler.isEmpty()) return;
        QMessageBox::information(this, QStringLiteral("Gehe zu Zeile"), fehler);
    }
    zeilen_->setFocus();
}
