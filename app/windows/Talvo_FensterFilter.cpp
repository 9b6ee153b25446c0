/*
 * Narrows the shown entity's lines by conditions and keeps a readable list of them. The dialog and
 * FilterHinzu both go through FilterNach, which turns a comparison into a condition with its
 * description and passes them to FilterBedingung. That runs the condition as work on a copy of the
 * view, and the end of the work sets the resulting lines as the view's filter. The filter and
 * filterTexte_ change together, both when a condition is added and when FilterAufheben drops them
 * all.
 */
#include "Talvo_FensterFilter.h"

#include <QMessageBox>
#include <algorithm>
#include <memory>
#include <optional>

#include "TArbeiter.h"
#include "Talvo_Feldwert.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefSteuerung.h"
#include "Talvo_SichtGrid.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

// The texts keep the context of the window's commands, which they came from.

namespace {

constexpr std::size_t kMaxZeilen = TSichtGrid::kMaxZeilen;

}  // namespace

// Asks for a condition and keeps the same dialog, with what was entered, coming back until
// FilterNach accepts it or the user cancels.
void TFensterFilter::FilterDialog() {
    if (f_.zeilenModus_) {
        emit f_.Meldung(Tr("TFensterBefehle",
                           "Der Filter gilt den Wertzeilen einer Entität; Strg+L zeigt "
                           "wieder die Entität."));
        return;
    }
    if (!f_.sicht_.HatEntitaet() || f_.sicht_.Felder().empty()) return;
    QStringList spalten;
    for (std::size_t i = 0; i < f_.sicht_.Felder().size(); ++i) spalten << f_.sicht_.SpaltenName(i);
    // Grid column 0 stands before the fields, so column 4 is field 3; column 0 itself falls back
    // to the first field.
    const int feld = std::max(f_.Anzeige->Col() - 1, 0);
    // The current cell's value, as shown, is the likeliest thing to filter by.
    QString wert;
    // The test for row 1 has to come first: on the title row the subtraction below would give -1
    // for a row of -0 fields, and a negative number cast to size_t becomes huge.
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

// The way in without a dialog, for two comparisons only. The reason for a refusal is dropped; true
// says that FilterNach had no objection, not that the lines are filtered already.
bool TFensterFilter::FilterHinzu(std::size_t feld, const QString& text, bool gleich,
                                 bool grossKlein, bool roh) {
    return FilterNach(feld, gleich ? TFilterVergleich::IstGleich : TFilterVergleich::Enthaelt, text,
                      {}, grossKlein, roh)
        .isEmpty();
}

// Returns why no condition can be made, or an empty string once it is handed on. The filter itself
// comes into force later, at the end of the work.
QString TFensterFilter::FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                                   const QString& bis, bool grossKlein, bool roh) {
    if (!f_.sicht_.HatEntitaet() || feld >= f_.sicht_.Felder().size())
        return Tr("TFensterBefehle", "Es wird keine Entität angezeigt.");
    std::string bytes;
    // A character the file's set lacks is in no cell: no line stays.
    const bool kodiert = Kodiere(text, f_.Zeichensatz(), bytes);
    const bool ganz = art != TFilterVergleich::Enthaelt;
    // Contains and is-equal leave the condition's kind as it is made here; only ganz in the
    // pattern tells them apart. The other cases set a kind or replace b altogether.
    TFilterBedingung b{feld, TSuchMuster(bytes, grossKlein, ganz, f_.Zeichensatz())};
    const QString spalte = f_.sicht_.SpaltenName(feld);
    QString beschreibung;
    // Gives, for example, Ort enthält „Bonn“, with notes on case and raw text behind it. The three
    // values go into one arg call, which fills all places in one pass; in chained calls a %1 typed
    // by the user would be taken for a place to fill.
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
        case TFilterVergleich::Bereich:
            // Bereich replaces both b and the description; if it objects, nothing is filtered and
            // the dialog can show its text.
            if (QString fehler = Bereich(feld, text, bis, b, beschreibung); !fehler.isEmpty())
                return fehler;
            break;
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
            // Findings are not looked for in a field: the condition becomes a fixed list of value
            // lines, taken from the marks as they are now. A later check does not change a filter
            // already set.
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
        // An empty list of lines lets none stay. The description made above is kept, so the
        // filter's list still says what was asked for.
        b = FilterZeilen({});
    }
    FilterBedingung(std::move(b), beschreibung, roh);
    return {};
}

// Trims both ends and reads them by the field's own rule, as dates or as numbers. On an objection
// b and beschreibung are left untouched.
QString TFensterFilter::Bereich(std::size_t feld, const QString& text, const QString& bis,
                                TFilterBedingung& b, QString& beschreibung) const {
    const TFeldwertRegel regel(f_.sicht_.Felder()[feld], f_.sicht_.Item(feld));
    const QString von = text.trimmed(), bisText = bis.trimmed();
    const std::string vonBytes = von.toStdString(), bisBytes = bisText.toStdString();
    const std::optional<double> v = EingabeZahl(regel, vonBytes);
    const std::optional<double> z = EingabeZahl(regel, bisBytes, true);
    const bool datum = regel.Art() == TFeldwertArt::Datum;
    // Refuses an end that is given but unreadable, and a range with both ends empty. For a number
    // field, 12,5 with an empty upper end passes, abc with 100 does not.
    if ((!von.isEmpty() && !v) || (!bisText.isEmpty() && !z) || (von + bisText).isEmpty())
        return datum ? Tr("TFensterBefehle",
                          "Bitte von und bis als Datum angeben, etwa 01.01.2024 und "
                          "31.12.2024 (eines darf fehlen).")
                     : Tr("TFensterBefehle",
                          "Bitte von und bis als Zahl angeben, etwa 12,5 und 100 "
                          "(eines darf fehlen).");
    // A missing end takes the value b already has, which FilterNach has just made and not changed,
    // so that side stays as open as a new condition has it.
    b = FilterBereich(feld, v ? *v : b.von, z ? *z : b.bis);
    beschreibung = f_.sicht_.SpaltenName(feld) +
                   (von.isEmpty() ? QString() : Tr("TFensterBefehle", " von %1").arg(von)) +
                   (bisText.isEmpty() ? QString() : Tr("TFensterBefehle", " bis %1").arg(bisText));
    return {};
}

// Returns false without an entity or fields, otherwise what WarteAufLaden or Starte says; the
// outcome of the filtering is only known in the end closure.
bool TFensterFilter::FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung,
                                     bool roh) {
    if (!f_.sicht_.HatEntitaet() || f_.sicht_.Felder().empty()) return false;
    // The entity may still grow: the filter narrows it once it is all there.
    if (f_.Laedt())
        return f_.WarteAufLaden(TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Filter"),
                                [=, this] { FilterBedingung(bedingung, beschreibung, roh); });
    // Moved only here, after the waiting branch, whose closure needs its own copy for the second
    // run. The list holds just the new condition; the earlier ones are in the view's copy as its
    // filter.
    const std::vector<TFilterBedingung> bedingungen{std::move(bedingung)};
    const TEntitaetsSicht sicht = f_.SichtFuerArbeit();
    auto ergebnis = std::make_shared<TFilterErgebnis>();
    return f_.Starte(
        TFensterArbeit::TArt::Entitaet, Tr("TFensterBefehle", "Filter"),
        [=, modell = f_.lader_->Modell()](TArbeit& arbeit) {
            *ergebnis = Filtere(sicht, bedingungen, &arbeit, !roh);
        },
        [this, ergebnis, beschreibung](const TArbeit&) {
            // The three outcomes that follow return before SetFilter, so a stopped or failed run
            // leaves both the lines shown and the list of conditions as they were.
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
            // Added only once the filter is in force, so the list never names a condition that was
            // not applied.
            filterTexte_ << beschreibung;
            // Back to the first line, since the one that was current may no longer be among those
            // left.
            f_.ZeigeZeilen(1);
        });
}

void TFensterFilter::FilterAufheben() {
    if (!f_.Gefiltert()) return;
    // The current line stays current.
    const auto r = static_cast<std::size_t>(std::max(f_.Anzeige->Row() - 1, 0));
    // Has to be read before SetFilter drops the filter, because Wertzeile depends on it. A filter
    // that left no lines gives 0.
    const std::size_t zeile = r < f_.sicht_.Zeilen() ? f_.sicht_.Wertzeile(r) : 0;
    f_.sicht_.SetFilter(nullptr);
    filterTexte_.clear();
    f_.ZeigeZeilen(static_cast<int>(std::min(zeile, kMaxZeilen - 1)) + 1);
}
