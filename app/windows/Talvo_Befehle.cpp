// The commands of the viewer window: find, filter, go to, export and copy.
// They run on the view of the shown entity; what takes long runs as work of
// its own, and its end comes back to the window.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

#include "Cp1252.h"
#include "Orv_ini.h"
#include "TArbeiter.h"
#include "TIniFile.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"

namespace {

// The most value lines the grid can address. Jumps to a later line are cut to the last reachable
// one, hence the min with kMaxZeilen - 1 further down.
constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;
// Copies of fewer cells are made at once, larger ones as work of their own.
constexpr std::size_t kKopieSofort = 100'000;

}  // namespace

void TTalvoBetrachter::ZeigeSuche() {
    if (zeilenModus_) {
        suchLeiste_->Oeffne();
        return;
    }
    if (!sicht_.HatEntitaet()) return;
    if (suchLeiste_->isHidden() && Anzeige->Col() >= 1) {
        // Where the grid has a selection of one column, the bar starts in it.
        const TGridRect sel = Anzeige->Selection();
        // Grid column 0 stands before the fields, so a selection within column 3 presets field 2.
        // This happens only when the bar is opened, so a bar already open keeps its field.
        if (sel.Left == sel.Right && sel.Top != sel.Bottom) suchLeiste_->SetFeld(sel.Left - 1);
    }
    suchLeiste_->Oeffne();
}

// The result tells whether a search was started or set waiting, not whether something was found;
// the hit is reported later by the end function passed to Starte.
bool TTalvoBetrachter::SucheWeiter(bool vorwaerts) {
    if (zeilenModus_) return ZeilenSucheWeiter(vorwaerts);
    if (!sicht_.HatEntitaet()) return false;
    const QString text = suchLeiste_->Text();
    if (text.isEmpty()) {
        ZeigeSuche();
        // Without a search text the bar is opened to ask for one, and nothing is started.
        return false;
    }
    // The entity may still grow: the search looks once it is all there.
    if (Laedt())
        return WarteAufLaden(TFensterArbeit::TArt::Entitaet, QStringLiteral("Suche"),
                             [this, vorwaerts] { SucheWeiter(vorwaerts); });
    std::string bytes;
    // A character the file's set lacks is in no cell.
    const bool kodiert = Kodiere(text, Zeichensatz(), bytes);
    // The pattern is built from the bytes in the file's own character set, together with the bar's
    // settings as they are now; later changes in the bar do not touch a running search.
    const TSuchMuster muster(bytes, suchLeiste_->GrossKlein(), suchLeiste_->GanzeZelle(),
                             Zeichensatz());
    const auto zeile = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
    const auto feld = static_cast<std::size_t>(std::max(Anzeige->Col() - 1, 0));
    const int nurFeld = suchLeiste_->Feld();
    const bool angezeigt = !suchLeiste_->Roh();
    // The work gets a view of its own by value, so the window can go on using sicht_ meanwhile.
    const TEntitaetsSicht sicht = SichtFuerArbeit();
    // Shared by the work, which fills it, and the end function, which reads it; it outlives this
    // call through their captures.
    auto ergebnis = std::make_shared<TSuchErgebnis>();
    return Starte(
        TFensterArbeit::TArt::Entitaet, QStringLiteral("Suche"),
        [=, modell = lader_->Modell()](TArbeit& arbeit) {
            // If the text could not be encoded, the result stays as constructed and the end
            // function still runs and reports it.
            if (kodiert)
                *ergebnis =
                    Suche(sicht, muster, nurFeld, zeile, feld, vorwaerts, &arbeit, angezeigt);
        },
        [this, ergebnis, text, vorwaerts](const TArbeit&) {
            const TSuchErgebnis& e = *ergebnis;
            const QString hinweis =
                SuchHinweis(e.gefunden, e.umgelaufen, e.abgebrochen, e.lesefehler, vorwaerts, text);
            if (e.gefunden) {
                Anzeige->SetCol(static_cast<int>(e.feld) + 1);
                Anzeige->SetRow(static_cast<int>(std::min(e.zeile, kMaxZeilen - 1)) + 1);
                // While the bar is open it keeps the focus, so the user can go on typing or
                // searching there.
                if (suchLeiste_->isHidden()) Anzeige->setFocus();
            }
            suchLeiste_->SetGefunden(e.gefunden);
            suchLeiste_->SetHinweis(hinweis);
            emit Meldung(hinweis);
            // A read error gets a message box as well, since a hint line is easily missed.
            if (e.lesefehler) QMessageBox::warning(this, QStringLiteral("Suchen"), hinweis);
        });
}

void TTalvoBetrachter::FilterDialog() {
    if (zeilenModus_) {
        emit Meldung(
            QStringLiteral("Der Filter gilt den Wertzeilen einer Entität; Strg+L zeigt "
                           "wieder die Entität."));
        return;
    }
    if (!sicht_.HatEntitaet() || sicht_.Felder().empty()) return;
    QStringList spalten;
    for (std::size_t i = 0; i < sicht_.Felder().size(); ++i) spalten << sicht_.SpaltenName(i);
    const int feld = std::max(Anzeige->Col() - 1, 0);
    // The current cell's value, as shown, is the likeliest thing to filter by.
    QString wert;
    // A filter may leave no lines while the cursor still has a row, so the row is checked against
    // the lines shown before the cell is read. Without a line the dialog starts with an empty
    // value.
    if (Anzeige->Row() >= 1 && static_cast<std::size_t>(Anzeige->Row() - 1) < Anzeige->Zeilen()) {
        std::string text;
        sicht_.Zelle(static_cast<std::size_t>(Anzeige->Row() - 1), static_cast<std::size_t>(feld),
                     sicht_.KopierRegel(), text);
        wert = sicht_.Text(TrimText(text));
    }
    TFilterDialog dialog(spalten, feld, wert, filterTexte_, Aufbereitet(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    FilterHinzu(static_cast<std::size_t>(dialog.Feld()), dialog.Text(), dialog.Gleich(),
                dialog.GrossKlein(), dialog.Roh());
    Anzeige->setFocus();
}

// Filters by one condition as work of its own. The result tells whether that was started or set
// waiting; view and descriptions change only in the end function, and only on success.
bool TTalvoBetrachter::FilterHinzu(std::size_t feld, const QString& text, bool gleich,
                                   bool grossKlein, bool roh) {
    if (!sicht_.HatEntitaet() || feld >= sicht_.Felder().size()) return false;
    // The entity may still grow: the filter narrows it once it is all there.
    if (Laedt())
        return WarteAufLaden(TFensterArbeit::TArt::Entitaet, QStringLiteral("Filter"),
                             [=, this] { FilterHinzu(feld, text, gleich, grossKlein, roh); });
    std::string bytes;
    // A character the file's set lacks is in no cell: no line stays.
    const bool kodiert = Kodiere(text, Zeichensatz(), bytes);
    const std::vector<TFilterBedingung> bedingung{
        {feld, TSuchMuster(bytes, grossKlein, gleich, Zeichensatz())}};
    // The description is made now, from the settings the work gets. The raw text note appears only
    // where the window prepares values, because elsewhere shown and raw text need no telling
    // apart.
    const QString beschreibung =
        sicht_.SpaltenName(feld) +
        (gleich ? QStringLiteral(" ist gleich „") : QStringLiteral(" enthält „")) + text +
        QStringLiteral("“") +
        (grossKlein ? QStringLiteral(" (Groß-/Kleinschreibung beachtet)") : QString()) +
        (roh && Aufbereitet() ? QStringLiteral(" (Rohtext)") : QString());
    const TEntitaetsSicht sicht = SichtFuerArbeit();
    auto ergebnis = std::make_shared<TFilterErgebnis>();
    return Starte(
        TFensterArbeit::TArt::Entitaet, QStringLiteral("Filter"),
        [=, modell = lader_->Modell()](TArbeit& arbeit) {
            if (kodiert) *ergebnis = Filtere(sicht, bedingung, &arbeit, !roh);
        },
        [this, ergebnis, beschreibung](const TArbeit&) {
            // Stopped, too large and unreadable each return before SetFilter, so the filter shown
            // before, and its descriptions, stay in force.
            if (ergebnis->abgebrochen) {
                emit Meldung(QStringLiteral("Filter abgebrochen"));
                return;
            }
            if (ergebnis->zuGross) {
                // The kept lines are stored as 32-bit numbers, which is where this limit comes
                // from.
                emit Meldung(QStringLiteral("Eine Entität von mehr als %1 Zeilen lässt sich "
                                            "nicht filtern.")
                                 .arg(Tausender(UINT32_MAX)));
                return;
            }
            if (ergebnis->lesefehler) {
                QMessageBox::warning(this, QStringLiteral("Filter"),
                                     QStringLiteral("Die Datei kann nicht mehr gelesen werden; "
                                                    "es wurde nicht gefiltert."));
                return;
            }
            // The line list is moved into a shared constant vector, so views holding it can share
            // it without copying and nobody can change it under them.
            sicht_.SetFilter(
                std::make_shared<const std::vector<std::uint32_t>>(std::move(ergebnis->zeilen)));
            filterTexte_ << beschreibung;
            // The old cursor row means nothing in the narrowed list, so the view starts at its
            // first line.
            ZeigeZeilen(1);
        });
}

void TTalvoBetrachter::FilterAufheben() {
    if (!Gefiltert()) return;
    // The current line stays current.
    const auto r = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
    const std::size_t zeile = r < sicht_.Zeilen() ? sicht_.Wertzeile(r) : 0;
    sicht_.SetFilter(nullptr);
    filterTexte_.clear();
    ZeigeZeilen(static_cast<int>(std::min(zeile, kMaxZeilen - 1)) + 1);
}

void TTalvoBetrachter::GeheZuDialog() {
    if (zeilenModus_) {
        ZeilenGeheZuDialog();
        return;
    }
    if (!sicht_.HatEntitaet()) return;
    const auto r = static_cast<std::size_t>(std::max(Anzeige->Row() - 1, 0));
    // The dialog counts lines from 1; 0 says that the cursor is on no line.
    const std::size_t aktuell = r < sicht_.Zeilen() ? sicht_.Wertzeile(r) + 1 : 0;
    TGeheZuDialog dialog(sicht_.AlleZeilen(), aktuell, this);
    // A number that cannot be reached is explained and the same dialog asks again, with its input
    // kept, until a jump succeeds or the user cancels.
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), dialog.DateiZeile());
        // GeheZu has already set the focus on success; the call below the loop serves the
        // cancelled dialog.
        if (fehler.isEmpty()) return;
        QMessageBox::information(this, QStringLiteral("Gehe zu Zeile"), fehler);
    }
    Anzeige->setFocus();
}

// Returns an empty text on success, otherwise the reason to show the user. Outside the file's
// lines, dateiZeile chooses whether nr is looked up as a line of the file.
QString TTalvoBetrachter::GeheZu(std::uint64_t nr, bool dateiZeile) {
    // In the file's lines every number is one of a line of the file.
    if (zeilenModus_) {
        const QString fehler = zeilen_->GeheZuZeile(nr);
        if (fehler.isEmpty()) zeilen_->setFocus();
        return fehler;
    }
    const TEntitaetsSicht::TGeheZu ziel = sicht_.GeheZu(nr, dateiZeile);
    if (!ziel.gefunden) return ziel.fehler;
    Anzeige->SetRow(static_cast<int>(std::min(ziel.zeile, kMaxZeilen - 1)) + 1);
    Anzeige->setFocus();
    return {};
}

void TTalvoBetrachter::Exportieren() {
    if (!sicht_.HatEntitaet()) return;
    const TGridRect sel = Anzeige->Selection();
    const QFileInfo datei(DecodeFileName(titel_));
    const std::string verzeichnis = IniDatei().ReadString("Setup", "ExportVerzeichnis", "");
    // For herde.ads and entity 880005 the name offered is herde_880005.csv, in the folder of the
    // last export or else beside the file. The first argument tells whether more than a single
    // cell is selected.
    const std::optional<TExportWahl> wahl = FrageExport(
        this, sel.Left != sel.Right || sel.Top != sel.Bottom,
        datei.completeBaseName() + u'_' + sicht_.Text(sicht_.Entitaet().Nummer) +
            QStringLiteral(".csv"),
        verzeichnis.empty() ? datei.absolutePath() : QFile::decodeName(verzeichnis.c_str()));
    if (!wahl) return;
    const QString fehler = ExportiereNach(wahl->pfad, wahl->json, wahl->nurAuswahl);
    if (!fehler.isEmpty()) QMessageBox::warning(this, QStringLiteral("Exportieren"), fehler);
}

// An empty result means started or waiting, not finished. Errors found before the start are
// returned; those found later are shown by the end function.
QString TTalvoBetrachter::ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl) {
    if (!sicht_.HatEntitaet()) return QStringLiteral("Es wird keine Entität angezeigt.");
    // The entity may still grow: the export writes it once it is all there.
    if (Laedt()) {
        // When the waiting call finally runs, nobody takes its return value, so the lambda shows
        // the error itself. The whole method runs again, and with it every check and the reading
        // of the selection.
        WarteAufLaden(TFensterArbeit::TArt::Datei, QStringLiteral("Exportieren"), [=, this] {
            const QString fehler = ExportiereNach(pfad, json, nurAuswahl);
            if (!fehler.isEmpty())
                QMessageBox::warning(this, QStringLiteral("Exportieren"), fehler);
        });
        return {};
    }
    const QString name = DecodeFileName(pfad);
    // Writing over the open file would destroy what the window is still reading from.
    if (GleicheDatei(pfad, titel_))
        return QStringLiteral(
                   "%1 ist die geöffnete Datei. Sie wird nicht überschrieben; "
                   "bitte einen anderen Namen wählen.")
            .arg(name);
    // Values as data, not with blanks made visible; with the dictionary's
    // names and, where the window prepares values, prepared as it shows them.
    auto sicht = std::make_shared<TEntitaetsSicht>(SichtFuerArbeit());
    sicht->SetUnterstrich(false);
    TExportAusschnitt teil;
    // teil holds a bare pointer. It stays valid because the work's lambda also captures the shared
    // sicht, so that use must not be dropped from it.
    teil.sicht = sicht.get();
    // The selection is read now, so moving the cursor during the export does not change what is
    // written.
    if (nurAuswahl) teil.bereich = Auswahl();
    // Written beside the target, which it replaces only when complete, as
    // talvo-export writes -o: a stopped or failed export leaves the target as
    // it was and nothing beside it.
    std::shared_ptr<TAusgabeDatei> ausgabe;
    try {
        ausgabe = std::make_shared<TAusgabeDatei>(pfad, dateien_);
    } catch (const EExportFehler& e) {
        // The output could not be opened: no work has started, so the reason goes straight back to
        // the caller.
        return DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    auto ergebnis = std::make_shared<QString>();
    const bool gestartet = Starte(
        TFensterArbeit::TArt::Datei, QStringLiteral("Exportieren"),
        [=, modell = lader_->Modell()](TArbeit& arbeit) mutable {
            // arbeit exists only once the work runs. Setting it in the captured copy, and
            // resetting ausgabe below, is why the lambda is mutable.
            teil.arbeit = &arbeit;
            // A failed write ends the work at once: nothing more would reach the file.
            ausgabe->BeiFehler([&arbeit] { arbeit.Stoppe(); });
            try {
                // The writers raise a failed write themselves.
                const bool fertig = json ? SchreibeJson(ausgabe->Strom(), teil)
                                         : SchreibeCsv(ausgabe->Strom(), teil, ';');
                // Asked before the stop request below: a failed write stops the work too, and
                // would otherwise pass for an export the user cancelled.
                if (const int err = SchreibFehler(ausgabe->Strom())) throw EExportFehler(pfad, err);
                if (!fertig && arbeit.StoppGewuenscht()) {
                    // Letting go of the output without Abschliessen discards it; ergebnis stays
                    // empty, so the end function reports a cancelled export.
                    ausgabe.reset();
                    return;
                }
                // Even a complete run does not count if the file became unreadable, since lines
                // might be missing. Only the last branch lets the output replace the target.
                if (!fertig || !sicht->Leser()->Lesbar())
                    *ergebnis = QStringLiteral(
                        "Die Datei kann nicht mehr gelesen werden; es wurde nichts exportiert.");
                else
                    ausgabe->Abschliessen();
            } catch (const EExportFehler& e) {
                *ergebnis =
                    DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
            ausgabe.reset();
        },
        [this, ergebnis, name, pfad](const TArbeit& arbeit) {
            // The error text comes first because a failed write also requests a stop, so the work
            // may have ended as Abgebrochen as well.
            if (!ergebnis->isEmpty()) {
                QMessageBox::warning(this, QStringLiteral("Exportieren"), *ergebnis);
            } else if (arbeit.Ende() == TArbeit::TEnde::Abgebrochen) {
                emit Meldung(QStringLiteral("Export abgebrochen"));
            } else if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
                // An exception the work did not catch itself is raised again here, on the window's
                // side.
                std::rethrow_exception(arbeit.Fehler());
            } else {
                emit Meldung(QStringLiteral("Exportiert nach %1").arg(name));
                // The folder is remembered for the next export once this one is there.
                const QString ordner = QFileInfo(name).absolutePath() + u'/';
                IniDatei().WriteString("Setup", "ExportVerzeichnis",
                                       QFile::encodeName(ordner).toStdString());
            }
        });
    // Starte refuses while other work of the kind Datei is running, which the message explains.
    return gestartet ? QString()
                     : QStringLiteral(
                           "Es wird schon exportiert, kopiert oder geprüft; bitte "
                           "warten.");
}

void TTalvoBetrachter::Kopieren(bool mitSpaltentiteln) {
    if (!sicht_.HatEntitaet()) return;
    const TSichtBereich bereich = Auswahl();
    // Row numbers are copied where column 0 is no fixed column.
    const bool mitNummern = Anzeige->Selection().Left == 0;
    // 20,000 lines of 4 fields are 80,000 cells and copied at once; with 6 fields they are 120,000
    // and become work. The max counts a range without fields as one cell per line instead of as
    // nothing.
    if (bereich.zeilen * std::max<std::size_t>(bereich.felder, 1) < kKopieSofort) {
        QString text;
        sicht_.KopierText(bereich, mitSpaltentiteln, mitNummern, nullptr, text);
        QApplication::clipboard()->setText(text);
        return;
    }
    // Small copies above do not wait for loading; a large one does, and then reads the selection
    // afresh.
    if (Laedt()) {
        WarteAufLaden(TFensterArbeit::TArt::Datei, QStringLiteral("Kopieren"),
                      [this, mitSpaltentiteln] { Kopieren(mitSpaltentiteln); });
        return;
    }
    const TEntitaetsSicht sicht = SichtFuerArbeit();
    auto text = std::make_shared<QString>();
    Starte(
        TFensterArbeit::TArt::Datei, QStringLiteral("Kopieren"),
        [=, modell = lader_->Modell()](TArbeit& arbeit) {
            // A copy that did not run through is emptied, so half a table never gets into the
            // clipboard.
            if (!sicht.KopierText(bereich, mitSpaltentiteln, mitNummern, &arbeit, *text))
                text->clear();
        },
        [this, text](const TArbeit& arbeit) {
            if (arbeit.Ende() != TArbeit::TEnde::Fertig) {
                emit Meldung(QStringLiteral("Kopieren abgebrochen"));
                return;
            }
            // The clipboard is set here and not in the work because Qt allows it only in the GUI
            // thread; a stopped copy leaves its old content.
            QApplication::clipboard()->setText(*text);
        });
}
