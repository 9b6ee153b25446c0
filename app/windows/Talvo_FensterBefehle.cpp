/*
 * Sorts, exports and copies the entity a viewer window shows. A command that needs the whole
 * entity while it is still loading hands itself to WarteAufLaden and is run again from the start
 * once loading ends. Long work runs through Starte on a copy of the view, with one closure for the
 * work and one for its end; the two share a result behind a shared_ptr. The window's own view, its
 * messages and the clipboard are touched only outside the work closure. Small copies skip all this
 * and are made at once.
 */
#include "Talvo_FensterBefehle.h"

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
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

// Bounds the grid row that a sort goes back to; a line further down ends up at row kMaxZeilen.
constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;
// Copies of fewer cells are made at once, larger ones as work of their own.
constexpr std::size_t kKopieSofort = 100'000;

// Says how an export to name ended: fehler, where it failed.
void ExportBeendet(TTalvoBetrachter& f, const TArbeit& arbeit, const QString& fehler,
                   const QString& name, const QString& sortiert) {
    // The error text is looked at before the work's end: a failed write stops the work itself, so
    // asking for Abgebrochen first could report a full disk as a mere stop.
    if (!fehler.isEmpty()) {
        QMessageBox::warning(&f, Tr("TFensterBefehle", "Exportieren"), fehler);
    } else if (arbeit.Ende() == TArbeit::TEnde::Abgebrochen) {
        emit f.Meldung(Tr("TFensterBefehle", "Export abgebrochen"));
    } else if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
        // The work closure catches EExportFehler only; another exception is carried here by the
        // work and raised again.
        std::rethrow_exception(arbeit.Fehler());
    } else {
        emit f.Meldung(sortiert.isEmpty()
                           ? Tr("TFensterBefehle", "Exportiert nach %1").arg(name)
                           : Tr("TFensterBefehle", "Exportiert nach %1 (%2)").arg(name, sortiert));
        // The folder is remembered for the next export once this one is there.
        const QString ordner = QFileInfo(name).absolutePath() + u'/';
        // Stored in the encoding of file names, which Exportieren undoes with decodeName when it
        // offers the folder.
        IniDatei().WriteString("Setup", "ExportVerzeichnis",
                               QFile::encodeName(ordner).toStdString());
    }
}

}  // namespace

// Returns false where there is nothing to sort by: in line mode, without an entity or with feld
// out of range. Going back to the file's order happens at once and gives true; otherwise the
// result is that of WarteAufLaden or Starte, so true does not mean that the lines are sorted yet.
bool TFensterBefehle::Sortieren(std::size_t feld, TSortWahl wahl) {
    if (f_.zeilenModus_ || !f_.sicht_.HatEntitaet() || feld >= f_.sicht_.Felder().size())
        return false;
    // The entity may still grow: the sort takes it once it is all there.
    if (f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Sortieren"),
                                [=, this] { Sortieren(feld, wahl); });
    // Codes are sorted by what the grid shows of them: with their meaning by it.
    const TLexItem* item = f_.sicht_.Item(feld);
    const bool nachBedeutung = f_.Aufbereitet() && item && item->HatCodes && item->Codes;
    const TSortierung wie = NaechsteSortierung(f_.sicht_.Sortierung(), feld, wahl, nachBedeutung);
    // The current line stays current.
    const auto r = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    const std::size_t aktuell = r < f_.sicht_.Zeilen() ? f_.sicht_.Wertzeile(r) : 0;
    auto zeigen = [this, aktuell](TEntitaetsSicht::TFilter ordnung, const TSortierung& neu) {
        f_.sicht_.SetOrdnung(std::move(ordnung), neu);
        std::size_t zeile = 0;
        if (!f_.sicht_.ZeileVon(aktuell, zeile)) zeile = 0;
        f_.ZeigeZeilen(static_cast<int>(std::min(zeile, kMaxZeilen - 1)) + 1);
        emit f_.Meldung(neu.aktiv ? f_.sicht_.SortierText()
                                  : Tr("TFensterBefehle", "In der Reihenfolge der Datei"));
    };
    if (!wie.aktiv) {
        // Without an order in force there is nothing to redraw or report, yet the request counts
        // as met.
        if (f_.sicht_.Sortiert()) zeigen(nullptr, wie);
        return true;
    }
    // The work reads this copy, so the window's view keeps its old order until the end closure
    // sets the new one.
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TSortErgebnis>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Sortieren"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
            *ergebnis = Sortiere(sicht, wie, &arbeit);
        },
        [this, ergebnis, wie, zeigen](const TArbeit&) {
            // Each of these outcomes returns before zeigen, so the order shown so far stays in
            // force.
            if (ergebnis->abgebrochen) {
                emit f_.Meldung(Tr("TFensterBefehle", "Sortieren abgebrochen"));
                return;
            }
            // The order holds line numbers of 32 bits, hence the limit of 4,294,967,295 lines in
            // the message.
            if (ergebnis->zuGross) {
                emit f_.Meldung(Tr("TFensterBefehle",
                                   "Eine Entität von mehr als %1 Zeilen lässt sich "
                                   "nicht sortieren.")
                                    .arg(Tausender(UINT32_MAX)));
                return;
            }
            if (ergebnis->lesefehler) {
                QMessageBox::warning(&f_, Tr("TFensterBefehle", "Sortieren"),
                                     Tr("TFensterBefehle",
                                        "Die Datei kann nicht mehr gelesen werden; "
                                        "es wurde nicht sortiert."));
                return;
            }
            zeigen(std::make_shared<const std::vector<std::uint32_t>>(std::move(ergebnis->ordnung)),
                   wie);
        });
}

void TFensterBefehle::Exportieren() {
    if (!f_.sicht_.HatEntitaet()) return;
    // A single cell has equal edges on both axes and does not count as a selection the dialog
    // could offer to export.
    const TGridRect sel = f_.Anzeige->Selection();
    const QFileInfo datei(DecodeFileName(f_.titel_));
    const std::string verzeichnis = IniDatei().ReadString("Setup", "ExportVerzeichnis", "");
    // The proposed name keeps all but the last suffix: kunden.neu.txt with entity 12 gives
    // kunden.neu_12.csv. The folder is the one of the last completed export or, without one, that
    // of the open file.
    const std::optional<TExportWahl> wahl = FrageExport(
        &f_, sel.Left != sel.Right || sel.Top != sel.Bottom,
        datei.completeBaseName() + u'_' + f_.sicht_.Text(f_.sicht_.Entitaet().Nummer) +
            QStringLiteral(".csv"),
        verzeichnis.empty() ? datei.absolutePath() : QFile::decodeName(verzeichnis.c_str()));
    if (!wahl) return;
    const QString fehler = ExportiereNach(wahl->pfad, wahl->json, wahl->nurAuswahl);
    if (!fehler.isEmpty()) QMessageBox::warning(&f_, Tr("TFensterBefehle", "Exportieren"), fehler);
}

// Returns why the export could not begin, or an empty string once it is started or waiting for the
// load. Empty therefore does not mean written: later errors are reported by ExportBeendet.
QString TFensterBefehle::ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl) {
    if (!f_.sicht_.HatEntitaet()) return Tr("TFensterBefehle", "Es wird keine Entität angezeigt.");
    // The entity may still grow: the export writes it once it is all there.
    if (f_.Laedt()) {
        f_.WarteAufLaden(
            TFensterArbeit::TArt::Datei, Tr("TFensterBefehle", "Exportieren"), [=, this] {
                // The caller has long had its empty answer by now, so a refusal on this second run
                // has to be shown here.
                const QString fehler = ExportiereNach(pfad, json, nurAuswahl);
                if (!fehler.isEmpty())
                    QMessageBox::warning(&f_, Tr("TFensterBefehle", "Exportieren"), fehler);
            });
        return {};
    }
    const QString name = DecodeFileName(pfad);
    // The open file is still being read for the lines to export, so it must not be the target.
    if (GleicheDatei(pfad, f_.titel_))
        return Tr("TFensterBefehle",
                  "%1 ist die geöffnete Datei. Sie wird nicht überschrieben; "
                  "bitte einen anderen Namen wählen.")
            .arg(name);
    // Values as data, not with blanks made visible; with the dictionary's
    // names and, where the window prepares values, prepared as it shows them.
    auto sicht = std::make_shared<TEntitaetsSicht>(f_.SichtFuerArbeit());
    sicht->SetUnterstrich(false);
    TExportAusschnitt teil;
    // A bare pointer: it stays valid in the work because the closure names sicht too and so holds
    // a share of it beside its copy of teil.
    teil.sicht = sicht.get();
    if (nurAuswahl) teil.bereich = f_.Auswahl();
    // Written beside the target, which it replaces only when complete, as
    // talvo-export writes -o: a stopped or failed export leaves the target as
    // it was and nothing beside it.
    std::shared_ptr<TAusgabeDatei> ausgabe;
    try {
        ausgabe = std::make_shared<TAusgabeDatei>(pfad, f_.dateien_);
    } catch (const EExportFehler& e) {
        return DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    auto ergebnis = std::make_shared<QString>();
    // The lines go in the order shown: the message says so.
    const QString sortiert = sicht->SortierText();
    // The closure is mutable because it sets teil.arbeit and lets go of ausgabe in its own copies.
    const bool gestartet = f_.Starte(
        TFensterArbeit::TArt::Datei, Tr("TFensterBefehle", "Exportieren"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) mutable {
            teil.arbeit = &arbeit;
            // A failed write ends the work at once: nothing more would reach the file.
            ausgabe->BeiFehler([&arbeit] { arbeit.Stoppe(); });
            try {
                // The writers raise a failed write themselves.
                const bool fertig = json ? SchreibeJson(ausgabe->Strom(), teil)
                                         : SchreibeCsv(ausgabe->Strom(), teil, ';');
                // Asked before the stop: BeiFehler turns a failed write into a stop request, and
                // the branch below would then leave without an error text.
                if (const int err = SchreibFehler(ausgabe->Strom())) throw EExportFehler(pfad, err);
                if (!fertig && arbeit.StoppGewuenscht()) {
                    ausgabe.reset();
                    return;
                }
                // Lines may have been written to the end although the reader failed on the way, so
                // Lesbar is asked even when fertig is true. Only an export that passes both
                // reaches Abschliessen.
                if (!fertig || !sicht->Leser()->Lesbar())
                    *ergebnis =
                        Tr("TFensterBefehle",
                           "Die Datei kann nicht mehr gelesen werden; es wurde nichts exportiert.");
                else
                    ausgabe->Abschliessen();
            } catch (const EExportFehler& e) {
                *ergebnis =
                    DecodeFileName(e.Datei()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
            ausgabe.reset();
        },
        [this, ergebnis, name, sortiert](const TArbeit& arbeit) {
            ExportBeendet(f_, arbeit, *ergebnis, name, sortiert);
        });
    // Starte refuses when it cannot take up the work; the caller gets the reason as text, and no
    // end closure reports it.
    return gestartet ? QString()
                     : Tr("TFensterBefehle",
                          "Es wird schon exportiert, kopiert oder geprüft; bitte "
                          "warten.");
}

void TFensterBefehle::Kopieren(bool mitSpaltentiteln) {
    if (!f_.sicht_.HatEntitaet()) return;
    const TSichtBereich bereich = f_.Auswahl();
    // Row numbers are copied where column 0 is no fixed column.
    const bool mitNummern = f_.Anzeige->Selection().Left == 0;
    // Lines times fields decide: 1,000 lines of 99 fields are 99,000 cells and copied at once,
    // 1,000 of 100 reach the limit and become work. A selection without fields counts its lines.
    // Small copies do not wait for the load.
    if (bereich.zeilen * std::max<std::size_t>(bereich.felder, 1) < kKopieSofort) {
        QString text;
        f_.sicht_.KopierText(bereich, mitSpaltentiteln, mitNummern, nullptr, text);
        QApplication::clipboard()->setText(text);
        return;
    }
    if (f_.Laedt()) {
        // Only the choice of titles is kept; the selection is read anew when the load is done.
        f_.WarteAufLaden(TFensterArbeit::TArt::Datei, Tr("TFensterBefehle", "Kopieren"),
                         [this, mitSpaltentiteln] { Kopieren(mitSpaltentiteln); });
        return;
    }
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto text = std::make_shared<QString>();
    f_.Starte(
        TFensterArbeit::TArt::Datei, Tr("TFensterBefehle", "Kopieren"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
            if (!sicht.KopierText(bereich, mitSpaltentiteln, mitNummern, &arbeit, *text))
                text->clear();
        },
        [this, text](const TArbeit& arbeit) {
            // A copy that did not finish leaves the clipboard as it was.
            if (arbeit.Ende() != TArbeit::TEnde::Fertig) {
                emit f_.Meldung(Tr("TFensterBefehle", "Kopieren abgebrochen"));
                return;
            }
            // Set here and not in the work, since Qt's clipboard belongs to the GUI thread.
            QApplication::clipboard()->setText(*text);
        });
}
