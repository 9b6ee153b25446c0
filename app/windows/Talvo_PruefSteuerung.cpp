/*
 * Runs a check of the loaded file as the window's file work, spreads the result to marks, tree,
 * grid and report pane, leads from a finding to its place, and writes the report. A finished check
 * becomes one shared, constant record of findings; the marks keep it, and saving later takes it
 * back from them, so a report can be written only after a check has been shown. Checking and
 * saving go through the same kind of work, so the second is refused while the first runs. Each
 * passes its work function shared copies and touches the window again in the function called at
 * the end.
 */
#include "Talvo_PruefSteuerung.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSplitter>
#include <ostream>

#include "Cp1252.h"
#include "EInOutError.h"
#include "TApplication.h"
#include "TArbeiter.h"
#include "TFileSource.h"
#include "TTreeView.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Baum.h"
#include "Talvo_Bericht.h"
#include "Talvo_Fenster.h"
#include "Talvo_FensterBefehle.h"
#include "Talvo_FensterFilter.h"
#include "Talvo_LexikonPruefung.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_PruefungNebenher.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_Version.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenLeser.h"
#include "Uebersetzt.h"

namespace {

constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;
// Findings kept per rule, as talvo-pruefen keeps them by default; every
// finding is counted.
constexpr std::size_t kMaxJeRegel = 1000;

// The report as talvo-pruefen writes it for this one file.
void SchreibeBericht(std::ostream& out, const TBefundLage& lage, const std::string& datei,
                     TBerichtFormat format) {
    // The report holds a pointer into lage, not a copy of the findings, so lage must live until
    // the writer returns.
    TPruefBericht bericht;
    bericht.Datei = datei;
    bericht.Name = datei;
    bericht.Befunde = &lage.befunde;
    bericht.Ergebnis = lage.ergebnis;
    bericht.Lexikon = lage.lexikon;
    switch (format) {
        case TBerichtFormat::Text:
            BerichtText(out, {bericht});
            break;
        case TBerichtFormat::Json:
            BerichtJson(out, {bericht});
            break;
        case TBerichtFormat::Sarif:
            BerichtSarif(out, {bericht}, kTalvoVersion);
            break;
        case TBerichtFormat::Adis:
            // This format takes the single report and the checked file itself, because it copies
            // lines from it; the others take a list of reports and need no file.
            BerichtAdis(out, bericht, *lage.datei, lage.lfEndetZeile);
            break;
    }
    out.flush();
}

}  // namespace

// Returns whether the check was started, or what the wait for loading returns; the findings come
// later through ZeigeBefunde. After the wait the whole method runs again, so every test below is
// made against the model as it is then.
bool TPruefSteuerung::Pruefen() {
    // The check reads the file as loaded: it waits for the reading's end.
    if (f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Datei, Tr("TPruefSteuerung", "Prüfung"),
                                [this] { Pruefen(); });
    if (f_.arbeit_->Beschaeftigt(TFensterArbeit::TArt::Datei)) return false;
    const std::shared_ptr<TAdisModell> modell = f_.lader_->Modell();
    // A model without a reader stands for a window with no file loaded.
    const TZeilenLeser* leser = modell->Leser();
    if (!leser) {
        emit f_.Meldung(Tr("TPruefSteuerung", "Es ist keine Datei geladen."));
        return false;
    }
    // A file and reader of its own, as talvo-pruefen reads it; what it reads
    // must be what was loaded, or the findings would point at other lines.
    std::shared_ptr<TFileSource> datei;
    try {
        datei = std::make_shared<TFileSource>(f_.titel_, f_.dateien_);
    } catch (const EInOutError& e) {
        emit f_.Meldung(Tr("TPruefSteuerung", "Prüfen nicht möglich: %1: %2")
                            .arg(DecodeFileName(f_.titel_), QString::fromUtf8(e.what())));
        return false;
    }
    // Findings carry line numbers and byte offsets that are looked up in the loaded model. They
    // fit only if both readers see the same file, so a differing identity ends the check before
    // any work starts.
    if (!(datei->Identity() == leser->Datei().Identity())) {
        emit f_.Meldung(Tr("TPruefSteuerung",
                           "Die Datei wurde nach dem Laden geändert: bitte erst neu laden "
                           "(F5), dann prüfen."));
        return false;
    }
    auto lage = std::make_shared<TBefundLage>(kMaxJeRegel);
    // Keeping the file in the record lets a later ADIS report read the very lines that were
    // checked, even after the window has loaded something else.
    lage->datei = datei;
    lage->lfEndetZeile = modell->LfEndetZeile();
    lage->ohneKopf = modell->OhneKopf();
    // The report names the dictionary, as talvo-pruefen's does.
    if (f_.lexikon_ || !f_.lexikonHerkunft_.Ordner.empty()) lage->lexikon = f_.lexikonHerkunft_;
    // The work function captures no window: dictionary and character set are copied here, so a
    // change of either in the window does not reach a check that is running.
    return f_.Starte(
        TFensterArbeit::TArt::Datei, Tr("TPruefSteuerung", "Prüfung"),
        [lage, datei, lexikon = f_.lexikon_, satz = f_.zeichensatzWahl_](TArbeit& arbeit) {
            TPruefOptionen optionen;
            optionen.lfEndetZeile = lage->lfEndetZeile;
            optionen.ohneKopf = lage->ohneKopf;
            // A set chosen for the window judges its bytes, as --zeichensatz does.
            optionen.zeichensatz = satz;
            optionen.arbeit = &arbeit;
            optionen.maxWartend = kMaxJeRegel;
            // The dictionary's rules run beside the check, as talvo-pruefen
            // runs them.
            std::optional<TLexikonPruefung> regeln;
            // Declared after regeln and therefore destroyed before it, since it works on those
            // rules. Both stand outside the if below because optionen keeps a pointer to this
            // object until PruefeAdis returns.
            std::optional<TPruefungNebenher> nebenher;
            if (lexikon) {
                regeln.emplace(*lexikon);
                optionen.erweiterung = &nebenher.emplace(*regeln, kMaxJeRegel);
            }
            lage->ergebnis = PruefeAdis(*datei, lage->befunde, optionen);
        },
        [this, lage](const TArbeit& arbeit) {
            // The stored exception is thrown again so that HandleCurrentException has a current
            // one to report. Marks and pane keep the findings of the check before.
            if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
                try {
                    std::rethrow_exception(arbeit.Fehler());
                } catch (...) {
                    HandleCurrentException(DecodeFileName(f_.titel_));
                }
                return;
            }
            // A stop may be recorded by the work or by the check's own result; either way the
            // partial findings are dropped and the earlier ones stay shown.
            if (arbeit.Ende() == TArbeit::TEnde::Abgebrochen || lage->ergebnis.abgebrochen) {
                emit f_.Meldung(Tr("TPruefSteuerung", "Prüfung abgebrochen"));
                return;
            }
            // The pane must have the new findings before it is asked for their summary in the next
            // statement.
            ZeigeBefunde(lage);
            emit f_.Meldung(f_.pruefAnsicht_->Zusammenfassung());
        });
}

void TPruefSteuerung::ZeigeBefunde(std::shared_ptr<const TBefundLage> lage) {
    // The marks change first, because tree and grid ask them when they repaint. Setze comes before
    // Zeige, which indexes the shown entity's findings out of the record just set. A null lage
    // takes the same path and so clears every mark before the pane is hidden.
    marken_.Setze(lage, f_.lader_->Modell().get());
    marken_.Zeige(f_.AktEntitaet());
    f_.baum_->MarkenGeaendert();
    f_.Anzeige->Invalidate();
    f_.zeilen_->Invalidate();
    f_.pruefAnsicht_->SetLage(lage, f_.Zeichensatz());
    if (!lage) {
        f_.pruefAnsicht_->hide();
        return;
    }
    // The height is divided only when the pane comes into view, so a later check leaves a division
    // the user has set. A height of 500 gives 300 to the upper part and 200 to the pane; below
    // 100, 100 is assumed.
    if (f_.pruefAnsicht_->isHidden()) {
        f_.pruefAnsicht_->show();
        const int hoehe = std::max(f_.rasterSplitter_->height(), 100);
        f_.rasterSplitter_->setSizes({hoehe * 3 / 5, hoehe * 2 / 5});
    }
    f_.pruefAnsicht_->Liste()->setFocus();
}

// Returns the message it also emits, empty where the jump needs no remark.
QString TPruefSteuerung::GeheZuBefund(const TBefund& befund) {
    const TBefundOrt ort = marken_.Ort(befund);
    QString meldung;
    // A line the grid does not show opens in the file's lines; where they
    // are shown, every finding goes to its line there.
    if (befund.Zeile > 0 && (f_.zeilenModus_ || ort.art == TBefundOrt::TArt::NichtGezeigt)) {
        // Taken before the call below, which may itself switch the window to the file's lines;
        // afterwards the test on the mode could no longer tell whether the grid was left for this
        // finding.
        const bool nichtGezeigt = ort.art == TBefundOrt::TArt::NichtGezeigt && !f_.zeilenModus_;
        // The pane keeps the keyboard, for the next finding.
        QWidget* fokus = f_.focusWidget();
        meldung = f_.ZeigeDateiZeile(befund.Zeile);
        if (fokus) fokus->setFocus();
        if (meldung.isEmpty() && nichtGezeigt)
            meldung = Tr("TPruefSteuerung",
                         "Zeile %1 der Datei zeigt das Raster nicht; sie steht in den Zeilen der "
                         "Datei (Strg+L zurück zum Raster).")
                          .arg(Tausender(befund.Zeile));
        emit f_.OrtGeaendert();
        if (!meldung.isEmpty()) emit f_.Meldung(meldung);
        return meldung;
    }
    switch (ort.art) {
        case TBefundOrt::TArt::Datei:
            meldung =
                Tr("TPruefSteuerung", "Der Befund gilt der ganzen Datei, keiner ihrer Zeilen.");
            break;
        case TBefundOrt::TArt::NichtGezeigt:
            meldung = Tr("TPruefSteuerung", "Zeile %1 der Datei zeigt der Betrachter nicht.")
                          .arg(Tausender(befund.Zeile));
            break;
        case TBefundOrt::TArt::Definition: {
            // The entity, and the field's node where the finding names one.
            const QModelIndex e = f_.baum_->EntitaetsKnoten(static_cast<int>(ort.entitaet));
            const QModelIndex f =
                ort.feld >= 0 ? f_.baum_->index(static_cast<int>(ort.feld), 0, e) : QModelIndex();
            // Without a field, or with one the tree has no node for, the entity's own node is
            // chosen.
            f_.tvFelder->setCurrentIndex(f.isValid() ? f : e);
            // Column 0 holds the row numbers, so field 2 is in column 3 and needs a grid of at
            // least 4 columns.
            if (ort.feld >= 0 && ort.feld + 1 < f_.Anzeige->ColCount())
                f_.Anzeige->SetCol(static_cast<int>(ort.feld) + 1);
            meldung =
                Tr("TPruefSteuerung", "Zeile %1 der Datei ist die Definitionszeile der Entität %2.")
                    .arg(Tausender(befund.Zeile),
                         EntitaetsKnotenText(f_.lader_->Modell()
                                                 ->Entitaet(static_cast<std::size_t>(ort.entitaet))
                                                 .Nummer,
                                             f_.lexikon_.get()));
            break;
        }
        case TBefundOrt::TArt::Wertzeile: {
            // Another entity is shown without a filter; a filter of this one
            // stays unless it hides the line.
            if (ort.entitaet != f_.AktEntitaet())
                f_.tvFelder->setCurrentIndex(
                    f_.baum_->EntitaetsKnoten(static_cast<int>(ort.entitaet)));
            // The selection may not have taken effect; the value line would then be looked up in
            // another entity's view, so the jump ends here.
            if (f_.AktEntitaet() != ort.entitaet) return {};
            std::size_t zeile = 0;
            if (!f_.sicht_.ZeileVon(ort.wertzeile, zeile)) {
                // The view drops the filter, the filter controls forget it, and the grid takes the
                // new row count. All this must precede GeheZu, as the wanted row may lie beyond
                // the filtered rows.
                f_.sicht_.SetFilter(nullptr);
                f_.filter_->FilterVergessen();
                f_.ZeigeZeilen(f_.Anzeige->Row());
                // Value lines count from 0 but are shown from 1, as in the grid's column 0:
                // wertzeile 41 is reported as 42.
                meldung = Tr("TPruefSteuerung", "Filter aufgehoben: er blendete Zeile %1 aus.")
                              .arg(Tausender(ort.wertzeile + 1));
                if (!f_.sicht_.ZeileVon(ort.wertzeile, zeile)) return meldung;
            }
            // GeheZu would clamp a row beyond the grid's limit to the last one and so mark a wrong
            // line; such a row is left alone. A field of -1 keeps the current column.
            if (zeile < kMaxZeilen) f_.Anzeige->GeheZu(zeile, static_cast<int>(ort.feld));
            emit f_.OrtGeaendert();
            break;
        }
    }
    if (!meldung.isEmpty()) emit f_.Meldung(meldung);
    return meldung;
}

void TPruefSteuerung::BerichtSpeichern() {
    if (!marken_.Lage()) return;
    // Only the last suffix is dropped for the suggested name: "a.b.ads" gives "a.b_pruefung.txt",
    // in the checked file's folder.
    const QFileInfo datei(DecodeFileName(f_.titel_));
    const std::optional<TBerichtWahl> wahl = FrageBericht(
        &f_, datei.completeBaseName() + QStringLiteral("_pruefung.txt"), datei.absolutePath());
    if (!wahl) return;
    // Covers only what keeps the writing from starting; a failure during it is shown by the work's
    // end function.
    const QString fehler = SpeichereBericht(wahl->pfad, wahl->format);
    if (!fehler.isEmpty())
        QMessageBox::warning(&f_, Tr("TPruefSteuerung", "Bericht speichern"), fehler);
}

// An empty result means that writing has started, not that the report is complete.
QString TPruefSteuerung::SpeichereBericht(const std::string& pfad, TBerichtFormat format) {
    const std::shared_ptr<const TBefundLage> lage = marken_.Lage();
    if (!lage) return Tr("TPruefSteuerung", "Es liegt keine Prüfung vor.");
    const QString name = DecodeFileName(pfad);
    if (GleicheDatei(pfad, f_.titel_))
        return Tr("TPruefSteuerung",
                  "%1 ist die geprüfte Datei. Sie wird nicht überschrieben; "
                  "bitte einen anderen Namen wählen.")
            .arg(name);
    // The reply copies the checked lines from the file.
    if (format == TBerichtFormat::Adis && lage->datei->Check() == TFileSource::State::Changed)
        return Tr(
            "TPruefSteuerung",
            "Die Datei wurde nach der Prüfung geändert; die ADIS-Antwort braucht ihre Zeilen. "
            "Bitte neu laden und wieder prüfen.");
    // Written beside the target, which it replaces only when complete, as
    // talvo-pruefen writes -o.
    std::shared_ptr<TAusgabeDatei> ausgabe;
    // Opened here rather than in the work, so that an unusable path is returned to the caller at
    // once.
    try {
        ausgabe = std::make_shared<TAusgabeDatei>(pfad, f_.dateien_);
    } catch (const EExportFehler& e) {
        return DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    // Shared by both functions below: the work leaves the text of a failed write here, and the end
    // function shows it. Other exceptions pass through to the work's own error state.
    auto ergebnis = std::make_shared<QString>();
    // The copied lage keeps findings and file alive while the report is written, even if the marks
    // take on another check meanwhile.
    const bool gestartet = f_.Starte(
        TFensterArbeit::TArt::Datei, Tr("TPruefSteuerung", "Bericht speichern"),
        [=, titel = f_.titel_](TArbeit&) mutable {
            try {
                // The report's writers raise a failed write themselves.
                SchreibeBericht(ausgabe->Strom(), *lage, titel, format);
                ausgabe->Abschliessen();
            } catch (const EExportFehler& e) {
                *ergebnis =
                    DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
            // Gives up the work's hold on the output when writing ends, not when the function
            // object is destroyed; this is why the lambda is mutable.
            ausgabe.reset();
        },
        [this, ergebnis, name](const TArbeit& arbeit) {
            if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
                std::rethrow_exception(arbeit.Fehler());
            } else if (!ergebnis->isEmpty()) {
                QMessageBox::warning(&f_, Tr("TPruefSteuerung", "Bericht speichern"), *ergebnis);
            } else {
                emit f_.Meldung(Tr("TPruefSteuerung", "Bericht gespeichert: %1").arg(name));
            }
        });
    return gestartet ? QString()
                     : Tr("TPruefSteuerung",
                          "Es wird schon exportiert, kopiert oder geprüft; bitte "
                          "warten.");
}

// The returned function refers to the window and must not outlive it. It keeps its reader from
// call to call, so asking for many findings does not make a new one each time.
std::function<QString(const TBefund&)> TPruefSteuerung::Kommentare() {
    // The window's model changes with each reading: its own reader follows it.
    return [&f = f_, fuer = std::weak_ptr<const TAdisModell>(),
            leser = std::shared_ptr<TZeilenLeser>()](const TBefund& b) mutable -> QString {
        const std::shared_ptr<const TAdisModell> modell = f.lader_->Modell();
        // Turns away findings that name no entity, and numbers beyond those of the model now
        // loaded.
        if (b.Entitaet < 0 || static_cast<std::size_t>(b.Entitaet) >= modell->Anzahl()) return {};
        const auto e = static_cast<std::size_t>(b.Entitaet);
        const std::optional<std::size_t> i = modell->WertzeileBei(e, b.Offset);
        if (!i) return {};
        // The weak pointer keeps no replaced model alive by itself; once that model is gone, lock
        // gives null, which differs from the current model, and a new reader is made.
        if (!leser || fuer.lock() != modell) {
            leser = modell->NeuerLeser();
            fuer = modell;
        }
        if (!leser) return {};
        QString text;
        for (const std::string& k : modell->Kommentare(*leser, modell->Entitaet(e), *i)) {
            std::string_view t = k;
            // Leading blanks and carets are cut: "^ ab" becomes "ab". A text of nothing else finds
            // no position, so the minimum cuts its full length, and the empty rest is skipped
            // without leaving a separator.
            t.remove_prefix(std::min(t.find_first_not_of(" ^"), t.size()));
            if (t.empty()) continue;
            if (!text.isEmpty()) text += QStringLiteral("; ");
            text += Dekodiere(t, f.Zeichensatz());
        }
        return text;
    };
}
