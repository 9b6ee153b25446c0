/*
 * Runs the statistics and the filtering by a bar as work of the window, in two similar rounds.
 * Zeige starts BerechneStatistik and, when that is done, opens the dialog; the dialog's Auswahl
 * signal leads to Filtere, which starts WaehleZeilen and adds the rows found to the window's
 * filter. Each round works on a view taken at its start and passes its result on through a shared
 * object.
 */
#include "Talvo_StatistikSteuerung.h"

#include <QMessageBox>
#include <memory>

#include "TArbeit.h"
#include "Talvo_Fenster.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_Suche.h"
#include "Uebersetzt.h"

TStatistikSteuerung::TStatistikSteuerung(TTalvoBetrachter& fenster)
    : QObject(&fenster), f_(fenster) {}

// While the entity loads, the call is put off and repeated with the same field, so all checks run
// again then. With 5 fields, feld 4 is the last one accepted.
bool TStatistikSteuerung::Zeige(int feld) {
    if (!f_.sicht_.HatEntitaet()) return false;
    if (feld >= 0 && static_cast<std::size_t>(feld) >= f_.sicht_.Felder().size()) return false;
    // The entity may still grow: its statistics wait until it is all there.
    if (f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Entitaet,
                                Tr("TStatistikSteuerung", "Feldstatistik"),
                                [this, feld] { Zeige(feld); });
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    // Left empty for a feld below 0, which asks for all fields.
    std::vector<std::size_t> felder;
    if (feld >= 0) felder.push_back(static_cast<std::size_t>(feld));
    // Both functions given to Starte hold this object: the first fills it, the second reads it
    // after Zeige has returned.
    auto ergebnis = std::make_shared<TEntitaetsStatistik>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TStatistikSteuerung", "Feldstatistik"),
        [sicht, felder, ergebnis](TArbeit& arbeit) {
            *ergebnis = BerechneStatistik(sicht, felder, &arbeit);
        },
        [this, ergebnis](const TArbeit&) {
            if (ergebnis->Abgebrochen) {
                emit f_.Meldung(Tr("TStatistikSteuerung", "Feldstatistik abgebrochen"));
                return;
            }
            if (ergebnis->Lesefehler) {
                QMessageBox::warning(&f_, Tr("TStatistikSteuerung", "Feldstatistik"),
                                     Tr("TStatistikSteuerung",
                                        "Die Datei kann nicht mehr gelesen werden; "
                                        "es gibt keine Statistik."));
                return;
            }
            // Reached only with a complete result, so a stopped or failed run leaves the earlier
            // statistics window open.
            if (dialog_) dialog_->close();
            dialog_ = new TStatistikDialog(f_.sicht_, std::move(*ergebnis), &f_);
            // Of all fields, the current one's row first.
            const int akt = f_.Anzeige->AktFeld();
            // Read from the dialog, because the result has been moved into it.
            const auto& alle = dialog_->Statistik().Felder;
            // Statistics of a single field have only row 0, whatever the field's index, so the
            // constructor's choice stands.
            if (alle.size() > 1 && akt >= 0 && static_cast<std::size_t>(akt) < alle.size())
                dialog_->Waehle(static_cast<std::size_t>(akt),
                                alle[static_cast<std::size_t>(akt)].Histogramm.empty()
                                    ? TStatistikDialog::TBild::Haeufigkeit
                                    : TStatistikDialog::TBild::Verteilung);
            dialog_->setWindowFlag(Qt::Window);
            connect(dialog_, &TStatistikDialog::Auswahl, this,
                    [this](const TStatistikAuswahl& auswahl, const QString& beschreibung) {
                        Filtere(auswahl, beschreibung);
                    });
            dialog_->show();
        });
}

bool TStatistikSteuerung::Filtere(const TStatistikAuswahl& auswahl, const QString& beschreibung) {
    // Checked anew, since the statistics window stays open while the viewer may have gone on to
    // another entity.
    if (!f_.sicht_.HatEntitaet() || auswahl.Feld >= f_.sicht_.Felder().size()) return false;
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TAuswahlErgebnis>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TStatistikSteuerung", "Filter"),
        [sicht, auswahl, ergebnis](TArbeit& arbeit) {
            *ergebnis = WaehleZeilen(sicht, auswahl, &arbeit);
        },
        [this, ergebnis, beschreibung](const TArbeit&) {
            if (ergebnis->abgebrochen) {
                emit f_.Meldung(Tr("TStatistikSteuerung", "Filter abgebrochen"));
                return;
            }
            // No part of the rows is used then; the filter stays as it was.
            if (ergebnis->zuGross || ergebnis->lesefehler) {
                emit f_.Meldung(Tr("TStatistikSteuerung", "Es wurde nicht gefiltert."),
                                TWichtig::Fehler);
                return;
            }
            // One more condition of the window's filter, listed as the others are.
            f_.FilterBedingung(FilterZeilen(std::move(ergebnis->zeilen)), beschreibung);
        });
}
