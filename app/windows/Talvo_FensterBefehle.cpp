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
#include "TTreeView.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Baum.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Feldwert.h"
#include "Talvo_Fenster.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefSteuerung.h"
#include "Talvo_Schreiber.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Suche.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_ZeilenIndex.h"
#include "Talvo_ZeilenLeser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;
// Copies of fewer cells are made at once, larger ones as work of their own.
constexpr std::size_t kKopieSofort = 100'000;

}  // namespace

void TFensterBefehle::ZeigeSuche() {
    if (f_.zeilenModus_) {
        f_.suchLeiste_->Oeffne();
        return;
    }
    if (!f_.sicht_.HatEntitaet()) return;
    if (f_.suchLeiste_->isHidden() && f_.Anzeige->Col() >= 1) {
        // Where the grid has a selection of one column, the bar starts in it.
        const TGridRect sel = f_.Anzeige->Selection();
        if (sel.Left == sel.Right && sel.Top != sel.Bottom) f_.suchLeiste_->SetFeld(sel.Left - 1);
    }
    f_.suchLeiste_->Oeffne();
}

bool TFensterBefehle::SucheWeiter(bool vorwaerts) {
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
    std::string bytes;
    // A character the file's set lacks is in no cell.
    const bool kodiert = Kodiere(text, f_.Zeichensatz(), bytes);
    const TSuchMuster muster(bytes, f_.suchLeiste_->GrossKlein(), f_.suchLeiste_->GanzeZelle(),
                             f_.Zeichensatz());
    const auto zeile = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    const auto feld = static_cast<std::size_t>(std::max(f_.Anzeige->Col() - 1, 0));
    const int nurFeld = f_.suchLeiste_->Feld();
    const bool angezeigt = !f_.suchLeiste_->Roh();
    // A column belongs to its entity: a search in one stays there.
    const bool ganzeDatei = nurFeld < 0 && !f_.suchLeiste_->NurEntitaet();
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TDateiSuchErgebnis>();
    ergebnis->entitaet = sicht.EntitaetsIndex();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Suche"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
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
                    if (f_.AktEntitaet() != ent) f_.ZeigeEntitaet(ent);
                    hinweis = (hinweis.isEmpty() ? QString() : hinweis + QStringLiteral("; ")) +
                              Tr("TFensterBefehle", "gefunden in der Entität ") +
                              f_.sicht_.EntitaetsName();
                }
                f_.Anzeige->SetCol(static_cast<int>(e.feld) + 1);
                f_.Anzeige->SetRow(static_cast<int>(std::min(e.zeile, kMaxZeilen - 1)) + 1);
                if (f_.suchLeiste_->isHidden()) f_.Anzeige->setFocus();
            }
            f_.suchLeiste_->SetGefunden(e.gefunden);
            f_.suchLeiste_->SetHinweis(hinweis);
            emit f_.Meldung(hinweis);
            if (e.lesefehler) QMessageBox::warning(&f_, Tr("TFensterBefehle", "Suchen"), hinweis);
        });
}

void TFensterBefehle::FilterDialog() {
    if (f_.zeilenModus_) {
        emit f_.Meldung(Tr("TFensterBefehle",
                           "Der Filter gilt den Wertzeilen einer Entität; Strg+L zeigt "
                           "wieder die Entität."));
        return;
    }
    if (!f_.sicht_.HatEntitaet() || f_.sicht_.Felder().empty()) return;
    QStringList spalten;
    for (std::size_t i = 0; i < f_.sicht_.Felder().size(); ++i) spalten << f_.sicht_.SpaltenName(i);
    const int feld = std::max(f_.Anzeige->Col() - 1, 0);
    // The current cell's value, as shown, is the likeliest thing to filter by.
    QString wert;
    if (f_.Anzeige->Row() >= 1 &&
        static_cast<std::size_t>(f_.Anzeige->Row() - 1) < f_.Anzeige->Zeilen()) {
        std::string text;
        f_.sicht_.Zelle(static_cast<std::size_t>(f_.Anzeige->Row() - 1),
                        static_cast<std::size_t>(feld), f_.sicht_.KopierRegel(), text);
        wert = f_.sicht_.Text(TrimText(text));
    }
    TFilterDialog dialog(spalten, feld, wert, filterTexte_, f_.Aufbereitet(), &f_);
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler =
            FilterNach(static_cast<std::size_t>(dialog.Feld()), dialog.Art(), dialog.Text(),
                       dialog.Bis(), dialog.GrossKlein(), dialog.Roh());
        if (fehler.isEmpty()) break;
        QMessageBox::information(&f_, Tr("TFensterBefehle", "Filter"), fehler);
    }
    f_.Anzeige->setFocus();
}

bool TFensterBefehle::FilterHinzu(std::size_t feld, const QString& text, bool gleich,
                                  bool grossKlein, bool roh) {
    return FilterNach(feld, gleich ? TFilterVergleich::IstGleich : TFilterVergleich::Enthaelt, text,
                      {}, grossKlein, roh)
        .isEmpty();
}

QString TFensterBefehle::FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                                    const QString& bis, bool grossKlein, bool roh) {
    if (!f_.sicht_.HatEntitaet() || feld >= f_.sicht_.Felder().size())
        return Tr("TFensterBefehle", "Es wird keine Entität angezeigt.");
    std::string bytes;
    // A character the file's set lacks is in no cell: no line stays.
    const bool kodiert = Kodiere(text, f_.Zeichensatz(), bytes);
    const bool ganz = art != TFilterVergleich::Enthaelt;
    TFilterBedingung b{feld, TSuchMuster(bytes, grossKlein, ganz, f_.Zeichensatz())};
    const QString spalte = f_.sicht_.SpaltenName(feld);
    QString beschreibung;
    auto zitiert = [&](const QString& wie) {
        return Tr("TFensterBefehle", "%1 %2 „%3“").arg(spalte, wie, text) +
               (grossKlein ? Tr("TFensterBefehle", " (Groß-/Kleinschreibung beachtet)")
                           : QString()) +
               (roh && f_.Aufbereitet() ? Tr("TFensterBefehle", " (Rohtext)") : QString());
    };
    switch (art) {
        case TFilterVergleich::Enthaelt:
            beschreibung = zitiert(Tr("TFensterBefehle", "enthält"));
            break;
        case TFilterVergleich::IstGleich:
            beschreibung = zitiert(Tr("TFensterBefehle", "ist gleich"));
            break;
        case TFilterVergleich::IstNicht:
            b.art = TFilterArt::Nicht;
            beschreibung = zitiert(Tr("TFensterBefehle", "ist nicht"));
            break;
        case TFilterVergleich::BeginntMit:
            b.art = TFilterArt::BeginntMit;
            beschreibung = zitiert(Tr("TFensterBefehle", "beginnt mit"));
            break;
        case TFilterVergleich::Bereich: {
            const TFeldwertRegel regel(f_.sicht_.Felder()[feld], f_.sicht_.Item(feld));
            const QString von = text.trimmed(), bisText = bis.trimmed();
            const std::string vonBytes = von.toStdString(), bisBytes = bisText.toStdString();
            const std::optional<double> v = EingabeZahl(regel, vonBytes);
            const std::optional<double> z = EingabeZahl(regel, bisBytes, true);
            const bool datum = regel.Art() == TFeldwertArt::Datum;
            if ((!von.isEmpty() && !v) || (!bisText.isEmpty() && !z) || (von + bisText).isEmpty())
                return datum ? Tr("TFensterBefehle",
                                  "Bitte von und bis als Datum angeben, etwa 01.01.2024 und "
                                  "31.12.2024 (eines darf fehlen).")
                             : Tr("TFensterBefehle",
                                  "Bitte von und bis als Zahl angeben, etwa 12,5 und 100 "
                                  "(eines darf fehlen).");
            b = FilterBereich(feld, v ? *v : b.von, z ? *z : b.bis);
            beschreibung =
                spalte + (von.isEmpty() ? QString() : Tr("TFensterBefehle", " von %1").arg(von)) +
                (bisText.isEmpty() ? QString() : Tr("TFensterBefehle", " bis %1").arg(bisText));
            break;
        }
        case TFilterVergleich::Leer:
            b.art = TFilterArt::Leer;
            beschreibung = spalte + Tr("TFensterBefehle", " ist leer");
            break;
        case TFilterVergleich::NichtLeer:
            b.art = TFilterArt::NichtLeer;
            beschreibung = spalte + Tr("TFensterBefehle", " ist nicht leer");
            break;
        case TFilterVergleich::Befunde:
            if (!f_.pruefung_->Marken().Lage())
                return Tr(
                    "TFensterBefehle",
                    "Die Datei ist noch nicht geprüft: F7 prüft sie, dann lassen sich die Zeilen "
                    "mit Befunden filtern.");
            b = FilterZeilen(f_.pruefung_->Marken().Wertzeilen());
            beschreibung = Tr("TFensterBefehle", "Zeilen mit Befunden");
            break;
    }
    // A text with a character the file's set lacks is in no cell: no line
    // is it, every line is not it. Ranges, emptiness and findings do not
    // look at the text.
    if (!kodiert && art <= TFilterVergleich::BeginntMit) {
        if (art == TFilterVergleich::IstNicht)
            return Tr("TFensterBefehle",
                      "Keine Zeile enthält diesen Text; der Filter ließe alle Zeilen.");
        b = FilterZeilen({});
    }
    FilterBedingung(std::move(b), beschreibung, roh);
    return {};
}

bool TFensterBefehle::FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung,
                                      bool roh) {
    if (!f_.sicht_.HatEntitaet() || f_.sicht_.Felder().empty()) return false;
    // The entity may still grow: the filter narrows it once it is all there.
    if (f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Filter"),
                                [=, this] { FilterBedingung(bedingung, beschreibung, roh); });
    const std::vector<TFilterBedingung> bedingungen{std::move(bedingung)};
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TFilterErgebnis>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Filter"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
            *ergebnis = Filtere(sicht, bedingungen, &arbeit, !roh);
        },
        [this, ergebnis, beschreibung](const TArbeit&) {
            if (ergebnis->abgebrochen) {
                emit f_.Meldung(Tr("TFensterBefehle", "Filter abgebrochen"));
                return;
            }
            if (ergebnis->zuGross) {
                emit f_.Meldung(Tr("TFensterBefehle",
                                   "Eine Entität von mehr als %1 Zeilen lässt sich "
                                   "nicht filtern.")
                                    .arg(Tausender(UINT32_MAX)));
                return;
            }
            if (ergebnis->lesefehler) {
                QMessageBox::warning(&f_, Tr("TFensterBefehle", "Filter"),
                                     Tr("TFensterBefehle",
                                        "Die Datei kann nicht mehr gelesen werden; "
                                        "es wurde nicht gefiltert."));
                return;
            }
            f_.sicht_.SetFilter(
                std::make_shared<const std::vector<std::uint32_t>>(std::move(ergebnis->zeilen)));
            filterTexte_ << beschreibung;
            f_.ZeigeZeilen(1);
        });
}

void TFensterBefehle::FilterAufheben() {
    if (!f_.Gefiltert()) return;
    // The current line stays current.
    const auto r = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    const std::size_t zeile = r < f_.sicht_.Zeilen() ? f_.sicht_.Wertzeile(r) : 0;
    f_.sicht_.SetFilter(nullptr);
    filterTexte_.clear();
    f_.ZeigeZeilen(static_cast<int>(std::min(zeile, kMaxZeilen - 1)) + 1);
}

void TFensterBefehle::GeheZuDialog() {
    if (f_.zeilenModus_) {
        ZeilenGeheZuDialog();
        return;
    }
    if (!f_.sicht_.HatEntitaet()) return;
    const auto r = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    const std::size_t aktuell = r < f_.sicht_.Zeilen() ? f_.sicht_.Wertzeile(r) + 1 : 0;
    TGeheZuDialog dialog(f_.sicht_.AlleZeilen(), aktuell, &f_);
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), dialog.DateiZeile());
        if (fehler.isEmpty()) return;
        QMessageBox::information(&f_, Tr("TFensterBefehle", "Gehe zu Zeile"), fehler);
    }
    f_.Anzeige->setFocus();
}

QString TFensterBefehle::GeheZu(std::uint64_t nr, bool dateiZeile) {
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
        if (!leser || !leser->Lesbar()) return ziel.fehler;
        const TDateiZeilenFund fund = FindeDateiZeileInDatei(*f_.lader_->Modell(), *leser, nr);
        if (fund.ort.art == TDateiZeilenOrt::Art::Lesefehler) return ziel.fehler;
        const auto ent = static_cast<int>(fund.entitaet);
        if (fund.ort.art == TDateiZeilenOrt::Art::Wertzeile && ent != f_.AktEntitaet()) {
            f_.tvFelder->setCurrentIndex(f_.baum_->EntitaetsKnoten(ent));
            if (f_.AktEntitaet() != ent) f_.ZeigeEntitaet(ent);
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
        if (f_.sicht_.Sortiert()) zeigen(nullptr, wie);
        return true;
    }
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TSortErgebnis>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Sortieren"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
            *ergebnis = Sortiere(sicht, wie, &arbeit);
        },
        [this, ergebnis, wie, zeigen](const TArbeit&) {
            if (ergebnis->abgebrochen) {
                emit f_.Meldung(Tr("TFensterBefehle", "Sortieren abgebrochen"));
                return;
            }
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
    const TGridRect sel = f_.Anzeige->Selection();
    const QFileInfo datei(DecodeFileName(f_.titel_));
    const std::string verzeichnis = IniDatei().ReadString("Setup", "ExportVerzeichnis", "");
    const std::optional<TExportWahl> wahl = FrageExport(
        &f_, sel.Left != sel.Right || sel.Top != sel.Bottom,
        datei.completeBaseName() + u'_' + f_.sicht_.Text(f_.sicht_.Entitaet().Nummer) +
            QStringLiteral(".csv"),
        verzeichnis.empty() ? datei.absolutePath() : QFile::decodeName(verzeichnis.c_str()));
    if (!wahl) return;
    const QString fehler = ExportiereNach(wahl->pfad, wahl->json, wahl->nurAuswahl);
    if (!fehler.isEmpty()) QMessageBox::warning(&f_, Tr("TFensterBefehle", "Exportieren"), fehler);
}

QString TFensterBefehle::ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl) {
    if (!f_.sicht_.HatEntitaet()) return Tr("TFensterBefehle", "Es wird keine Entität angezeigt.");
    // The entity may still grow: the export writes it once it is all there.
    if (f_.Laedt()) {
        f_.WarteAufLaden(
            TFensterArbeit::TArt::Datei, Tr("TFensterBefehle", "Exportieren"), [=, this] {
                const QString fehler = ExportiereNach(pfad, json, nurAuswahl);
                if (!fehler.isEmpty())
                    QMessageBox::warning(&f_, Tr("TFensterBefehle", "Exportieren"), fehler);
            });
        return {};
    }
    const QString name = DecodeFileName(pfad);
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
                if (const int err = SchreibFehler(ausgabe->Strom())) throw EExportFehler(pfad, err);
                if (!fertig && arbeit.StoppGewuenscht()) {
                    ausgabe.reset();
                    return;
                }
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
        [this, ergebnis, name, pfad, sortiert](const TArbeit& arbeit) {
            if (!ergebnis->isEmpty()) {
                QMessageBox::warning(&f_, Tr("TFensterBefehle", "Exportieren"), *ergebnis);
            } else if (arbeit.Ende() == TArbeit::TEnde::Abgebrochen) {
                emit f_.Meldung(Tr("TFensterBefehle", "Export abgebrochen"));
            } else if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
                std::rethrow_exception(arbeit.Fehler());
            } else {
                emit f_.Meldung(
                    sortiert.isEmpty()
                        ? Tr("TFensterBefehle", "Exportiert nach %1").arg(name)
                        : Tr("TFensterBefehle", "Exportiert nach %1 (%2)").arg(name, sortiert));
                // The folder is remembered for the next export once this one is there.
                const QString ordner = QFileInfo(name).absolutePath() + u'/';
                IniDatei().WriteString("Setup", "ExportVerzeichnis",
                                       QFile::encodeName(ordner).toStdString());
            }
        });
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
    if (bereich.zeilen * std::max<std::size_t>(bereich.felder, 1) < kKopieSofort) {
        QString text;
        f_.sicht_.KopierText(bereich, mitSpaltentiteln, mitNummern, nullptr, text);
        QApplication::clipboard()->setText(text);
        return;
    }
    if (f_.Laedt()) {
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
            if (arbeit.Ende() != TArbeit::TEnde::Fertig) {
                emit f_.Meldung(Tr("TFensterBefehle", "Kopieren abgebrochen"));
                return;
            }
            QApplication::clipboard()->setText(*text);
        });
}

bool TFensterBefehle::ZeilenSucheWeiter(bool vorwaerts) {
    const QString text = f_.suchLeiste_->Text();
    if (text.isEmpty()) {
        ZeigeSuche();
        return false;
    }
    const std::shared_ptr<TZeilenIndex> index = f_.zeilen_->Index();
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
            emit f_.OrtGeaendert();
        });
}

void TFensterBefehle::ZeilenGeheZuDialog() {
    TGeheZuDialog dialog(0, f_.zeilen_->AktZeile(), &f_);
    dialog.NurDateiZeilen(f_.zeilen_->Zeilen());
    while (dialog.exec() == QDialog::Accepted) {
        const QString fehler = GeheZu(dialog.Nummer(), true);
        if (fehler.isEmpty()) return;
        QMessageBox::information(&f_, Tr("TFensterBefehle", "Gehe zu Zeile"), fehler);
    }
    f_.zeilen_->setFocus();
}
