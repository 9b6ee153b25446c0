/*
 * Runs the find bar's search and the going to a line, for the grid as well as for the file's
 * lines; the window's mode flag decides which. A search gathers its text, options and starting
 * point from the window, hands them to Starte as copies, and shows the result in a second function
 * once the work is done. Where the file or its line count is not complete, the search is put off
 * and called again later. GeheZu serves both dialogs and answers with an empty text on success,
 * otherwise with the message to show.
 */
#include "Talvo_FensterSuche.h"

#include <QMessageBox>
#include <algorithm>
#include <memory>

#include "TArbeiter.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenIndex.h"
#include "Talvo_ZeilenLeser.h"
#include "Uebersetzt.h"

// The texts keep the context of the window's commands, which they came from.

namespace {

constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;

}  // namespace

void TFensterSuche::ZeigeSuche() {
    if (f_.zeilenModus_) {
        f_.suchLeiste_->Oeffne();
        return;
    }
    if (!f_.sicht_.HatEntitaet()) return;
    // A bar that is already open keeps the column chosen in it.
    if (f_.suchLeiste_->isHidden() && f_.Anzeige->Col() >= 1) {
        // Where the grid has a selection of one column, the bar starts in it.
        const TGridRect sel = f_.Anzeige->Selection();
        // Grid column 0 holds no field, so a selection in column 3 means field 2. A single cell,
        // with Top equal to Bottom, does not narrow the search.
        if (sel.Left == sel.Right && sel.Top != sel.Bottom) f_.suchLeiste_->SetFeld(sel.Left - 1);
    }
    f_.suchLeiste_->Oeffne();
}

// The return value tells whether a search was started or put off, not whether anything was found;
// the hit is known only in the second function given to Starte.
bool TFensterSuche::SucheWeiter(bool vorwaerts) {
    if (f_.zeilenModus_) return ZeilenSucheWeiter(vorwaerts);
    if (!f_.sicht_.HatEntitaet()) return false;
    const QString text = f_.suchLeiste_->Text();
    if (text.isEmpty()) {
        ZeigeSuche();
        return false;
    }
    // The entity may still grow: the search looks once it is all there.
    if (f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Suche"),
                                [this, vorwaerts] { SucheWeiter(vorwaerts); });
    // The pattern is made of bytes in the file's character set, so the text has to be converted
    // before TSuchMuster can be built.
    std::string bytes;
    // A character the file's set lacks is in no cell.
    const bool kodiert = Kodiere(text, f_.Zeichensatz(), bytes);
    const TSuchMuster muster(bytes, f_.suchLeiste_->GrossKlein(), f_.suchLeiste_->GanzeZelle(),
                             f_.Zeichensatz());
    // From grid position to view position: row 5, column 3 gives zeile 4, feld 2. Row 0 and column
    // 0 are clamped to 0 rather than wrapping round in the unsigned type.
    const auto zeile = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    const auto feld = static_cast<std::size_t>(std::max(f_.Anzeige->Col() - 1, 0));
    // A negative value means all fields.
    const int nurFeld = f_.suchLeiste_->Feld();
    const bool angezeigt = !f_.suchLeiste_->Roh();
    // A column belongs to its entity: a search in one stays there.
    const bool ganzeDatei = nurFeld < 0 && !f_.suchLeiste_->NurEntitaet();
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TDateiSuchErgebnis>();
    // Set beforehand because Suche yields only the hit; SucheInDatei replaces the whole result,
    // including the entity the hit lies in.
    ergebnis->entitaet = sicht.EntitaetsIndex();
    // The work captures copies and nothing of the window. Its modell is not used in the body: it
    // keeps the model alive for as long as the work exists, even if the loader has moved on to
    // another.
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Suche"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
            // The result stays as it was created, and the second function reports it like that of
            // any other search.
            if (!kodiert) return;
            if (ganzeDatei)
                *ergebnis = SucheInDatei(sicht, muster, zeile, feld, vorwaerts, &arbeit, angezeigt);
            else
                ergebnis->treffer =
                    Suche(sicht, muster, nurFeld, zeile, feld, vorwaerts, &arbeit, angezeigt);
        },
        [this, ergebnis, text, vorwaerts](const TArbeit&) {
            const TSuchErgebnis& e = ergebnis->treffer;
            QString hinweis =
                SuchHinweis(e.gefunden, e.umgelaufen, e.abgebrochen, e.lesefehler, vorwaerts, text);
            if (e.gefunden) {
                // A hit in another entity shows it, selected in the tree.
                const auto ent = static_cast<int>(ergebnis->entitaet);
                if (ent != f_.AktEntitaet()) {
                    f_.tvFelder->setCurrentIndex(f_.baum_->EntitaetsKnoten(ent));
                    // If selecting the node did not bring the entity, it is shown directly: the
                    // cell set below must belong to the entity of the hit.
                    if (f_.AktEntitaet() != ent) f_.ZeigeEntitaet(ent);
                    hinweis = (hinweis.isEmpty() ? QString() : hinweis + QStringLiteral("; ")) +
                              Tr("TFensterBefehle", "gefunden in der Entität ") +
                              f_.sicht_.EntitaetsName();
                }
                // Back to grid position: feld 2, zeile 4 becomes column 3, row 5. A hit beyond the
                // rows the grid can show lands on the last one, grid row kMaxZeilen.
                f_.Anzeige->SetCol(static_cast<int>(e.feld) + 1);
                f_.Anzeige->SetRow(static_cast<int>(std::min(e.zeile, kMaxZeilen - 1)) + 1);
                // While the bar is open it keeps the focus, so the search can go on from there.
                if (f_.suchLeiste_->isHidden()) f_.Anzeige->setFocus();
            }
            f_.suchLeiste_->SetGefunden(e.gefunden);
            f_.suchLeiste_->SetHinweis(hinweis);
            emit f_.Meldung(hinweis);
            if (e.lesefehler) QMessageBox::warning(&f_, Tr("TFensterBefehle", "Suchen"), hinweis);
        });
}

void TFensterSuche::GeheZuDialog() {
    if (f_.zeilenModus_) {
        ZeilenGeheZuDialog();
        return;
    }
    if (!f_.sicht_.HatEntitaet()) return;
    const auto r = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    // The view's row r need not be value line r, so Wertzeile translates it; the dialog counts
    // from 1. For a row outside the view, as in an empty one, it gets 0.
    const std::size_t aktuell = r < f_.sicht_.Zeilen() ? f_.sicht_.Wertzeile(r) + 1 : 0;
    TGeheZuDialog dialog(f_.sicht_.AlleZeilen(), aktuell, &f_);
    // A failed number brings the dialog back after the message. On success GeheZu has already set
    // the focus, so the line after the loop is for cancelling.
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), dialog.DateiZeile());
        if (fehler.isEmpty()) return;
        QMessageBox::information(&f_, Tr("TFensterBefehle", "Gehe zu Zeile"), fehler);
    }
    f_.Anzeige->setFocus();
}

// Looks in the shown entity first. Only a line of the file that is not found there is looked for
// in the whole file, which may change the entity or switch to the file's lines.
QString TFensterSuche::GeheZu(std::uint64_t nr, bool dateiZeile) {
    // In the file's lines every number is one of a line of the file.
    if (f_.zeilenModus_) {
        const QString fehler = f_.zeilen_->GeheZuZeile(nr);
        if (fehler.isEmpty()) f_.zeilen_->setFocus();
        return fehler;
    }
    TEntitaetsSicht::TGeheZu ziel = f_.sicht_.GeheZu(nr, dateiZeile);
    if (!ziel.gefunden && dateiZeile) {
        // A line of the file may be in another entity, or in none.
        const std::shared_ptr<TZeilenLeser> leser = f_.lader_->Modell()->NeuerLeser();
        // When the file cannot be read, the message from the shown entity stands.
        if (!leser || !leser->Lesbar()) return ziel.fehler;
        const TDateiZeilenFund fund = FindeDateiZeileInDatei(*f_.lader_->Modell(), *leser, nr);
        if (fund.ort.art == TDateiZeilenOrt::Art::Lesefehler) return ziel.fehler;
        const auto ent = static_cast<int>(fund.entitaet);
        // Three outcomes: a value line of another entity shows that entity, a line that is no
        // value line switches to the file's lines, and a value line of the entity already shown
        // takes neither branch and keeps the first message.
        if (fund.ort.art == TDateiZeilenOrt::Art::Wertzeile && ent != f_.AktEntitaet()) {
            f_.tvFelder->setCurrentIndex(f_.baum_->EntitaetsKnoten(ent));
            if (f_.AktEntitaet() != ent) f_.ZeigeEntitaet(ent);
            // Asked again because the earlier answer was about the entity shown before.
            ziel = f_.sicht_.GeheZu(nr, true);
        } else if (fund.ort.art != TDateiZeilenOrt::Art::Wertzeile) {
            // No value line: the file's lines show it as it is.
            const QString fehler = f_.ZeigeDateiZeile(nr);
            if (fehler.isEmpty()) f_.zeilen_->setFocus();
            return fehler;
        }
        if (!ziel.gefunden) return ziel.fehler;
    }
    if (!ziel.gefunden) return ziel.fehler;
    f_.Anzeige->SetRow(static_cast<int>(std::min(ziel.zeile, kMaxZeilen - 1)) + 1);
    f_.Anzeige->setFocus();
    return {};
}

// The counterpart of SucheWeiter for the file's lines. It needs the line index, then the complete
// count, and may be put off for either one before the search itself starts.
bool TFensterSuche::ZeilenSucheWeiter(bool vorwaerts) {
    const QString text = f_.suchLeiste_->Text();
    if (text.isEmpty()) {
        ZeigeSuche();
        return false;
    }
    const std::shared_ptr<TZeilenIndex> index = f_.zeilen_->Index();
    // Comes back through SucheWeiter rather than directly, so the mode is looked at afresh once
    // the file is loaded.
    if (!index && f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Suche"),
                                [this, vorwaerts] { SucheWeiter(vorwaerts); });
    if (!index) {
        emit f_.Meldung(
            Tr("TFensterBefehle", "Keine Zeilen zu durchsuchen: die Datei ist nicht offen."));
        return false;
    }
    // A hit may lie past what is counted so far: the search waits for the
    // count, and looks only if the lines are still shown then.
    if (!f_.zeilen_->Gezaehlt())
        return f_.arbeit_->WarteBis(
            TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Suche"),
            Tr("TFensterBefehle", "bis die Zeilen der Datei gezählt sind"),
            [this] { return f_.zeilen_->Gezaehlt(); },
            [this, vorwaerts] {
                // Leaving the lines while waiting drops the search; it does not turn into one in
                // the grid.
                if (f_.zeilenModus_) ZeilenSucheWeiter(vorwaerts);
            });
    std::string bytes;
    // A character the file's set lacks is in no line.
    const bool kodiert = Kodiere(text, f_.Zeichensatz(), bytes);
    const TSuchMuster muster(bytes, f_.suchLeiste_->GrossKlein(), f_.suchLeiste_->GanzeZelle(),
                             f_.Zeichensatz());
    const std::uint64_t ab = std::max<std::uint64_t>(f_.zeilen_->AktZeile(), 1) - 1;
    const std::shared_ptr<TZeilenLeser> leser = f_.lader_->Modell()->NeuerLeser();
    auto ergebnis = std::make_shared<TZeilenTreffer>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Suche"),
        [=](TArbeit& arbeit) {
            // Without a reader, or with text that cannot be encoded, nothing is read and the
            // result stays as created.
            if (kodiert && leser)
                *ergebnis = SucheZeile(*index, *leser, muster, ab, vorwaerts, &arbeit);
        },
        [this, ergebnis, text, vorwaerts](const TArbeit&) {
            const TZeilenTreffer& e = *ergebnis;
            const QString hinweis =
                SuchHinweis(e.gefunden, e.umgelaufen, e.abgebrochen, e.lesefehler, vorwaerts, text);
            if (e.gefunden) {
                (void)f_.zeilen_->GeheZuZeile(e.zeile + 1);
                if (f_.suchLeiste_->isHidden()) f_.zeilen_->setFocus();
            }
            f_.suchLeiste_->SetGefunden(e.gefunden);
            f_.suchLeiste_->SetHinweis(hinweis);
            emit f_.Meldung(hinweis);
            // The hit moves the current line, which is part of what ZeilenOrt says in the status
            // bar.
            emit f_.OrtGeaendert();
        });
}

void TFensterSuche::ZeilenGeheZuDialog() {
    // Value lines play no part here, hence 0; NurDateiZeilen gives the dialog the number of lines
    // instead.
    TGeheZuDialog dialog(0, f_.zeilen_->AktZeile(), &f_);
    dialog.NurDateiZeilen(f_.zeilen_->Zeilen());
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), true);
        if (fehler.isEmpty()) return;
        QMessageBox::information(&f_, Tr("TFensterBefehle", "Gehe zu Zeile"), fehler);
    }
    f_.zeilen_->setFocus();
}
