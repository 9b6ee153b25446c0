/*
 * Turns the rows and fields of a view into grid cells with tints, signs and tooltips. Zeige takes
 * the layout from the view and has to run again when the view shows something else; after that the
 * base grid asks for texts and tooltips through the callbacks set in the constructor, and Text and
 * Hinweis look them up in the view at that moment. Of the content, only the column titles are kept
 * here. The grid has one row and one column more than the view, so grid cell (1, 1) is row 0,
 * field 0 of the view.
 */
#include "Talvo_VergleichsGrid.h"

#include <algorithm>
#include <climits>

#include "PixelFont.h"
#include "Talvo_Leser.h"
#include "Talvo_VergleichsSicht.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"
#include "Zeichensatz.h"

namespace {

// The first three tint by the kind of row; kGeaendert appears only under the line number, since
// within a changed row just the differing cells are tinted, with kZelle.
const QColor kHinzu(198, 232, 190), kEntfernt(240, 196, 196), kGeaendert(250, 226, 150),
    kZelle(255, 214, 120), kBalken(176, 96, 0);

QFont ZellSchrift() {
    QFont font = PixelFont(QStringLiteral("DejaVu Sans Mono"), 11);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The values are bytes of one file, so the caller has to pass that file's own set.
QString Zitat(const std::string& wert, TZeichensatz zeichensatz) {
    return QStringLiteral("„%1“").arg(Dekodiere(wert, zeichensatz));
}

}  // namespace

TVergleichsGrid::TVergleichsGrid(TVergleichsSicht& sicht, QWidget* parent)
    : TTextGrid(parent), sicht_(sicht) {
    setFont(ZellSchrift());
    // Two of each, so that a cell is left beside the fixed column and the fixed row.
    SetColCount(2);
    SetRowCount(2);
    SetFixedCols(1);
    SetFixedRows(1);
    SetDefaultColWidth(40);
    SetDefaultRowHeight(18);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
               goColSizing);
    SetAusrichtung(hLeft);
    SetDeltaX(5);
    SetKuerzen(true);
    SetOnGetText([this](int col, int row, std::string& value, THAusrichtung& a, int&) {
        Text(col, row, value, a);
    });
    SetOnGetHint([this](int col, int row) { return Hinweis(col, row); });
}

void TVergleichsGrid::Zeige() {
    titel_.clear();
    if (!sicht_.HatEntitaet()) {
        SetColCount(2);
        SetRowCount(2);
        Invalidate();
        return;
    }
    // One set serves the whole grid: the view recodes the values of removed rows into the newer
    // file's set before they come here.
    SetZeichensatz(sicht_.Ergebnis().ZeichensatzNeu);
    const std::vector<TAnzeigeObj>& spalten = sicht_.Spalten();
    // The cap keeps n + 1 within int.
    const int n = static_cast<int>(std::min<std::size_t>(spalten.size(), INT_MAX - 1));
    SetColCount(n + 1);
    // Gives the line numbers their fixed column back if the grid has none by now, once there are
    // fields to stand beside it.
    if (n > 0 && FixedCols() == 0) SetFixedCols(1);
    // The widest of these characters is the unit, so a full field of them fits whatever the font.
    int einheit = 0;
    for (const char c : std::string_view("_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        einheit = std::max(einheit, TextWidth(std::string_view(&c, 1)));
    std::vector<int> breiten(static_cast<std::size_t>(n) + 1);
    // Room for the sign and the largest line number.
    breiten[0] = TextWidth("~ 0000000") + 2 * DeltaX();
    // A column has room for its field's length or its title, whichever is longer, plus one
    // character. With a unit of 7, length 3 and an eight-character title it gets 7 * (8 + 1) + 10
    // = 73 pixels.
    for (int f = 0; f < n; ++f) {
        const TAnzeigeObj& feld = spalten[static_cast<std::size_t>(f)];
        titel_.push_back(feld.Nummer);
        breiten[static_cast<std::size_t>(f) + 1] =
            einheit * (std::max<int>(feld.Laenge, static_cast<int>(feld.Nummer.size())) + 1) + 10;
    }
    SetColWidths(breiten);
    const std::size_t zeilen = std::min<std::size_t>(sicht_.Zeilen(), INT_MAX - 2);
    SetRowCount(static_cast<int>(zeilen) + 1);
    // Starts at the first row and first field, or at the line number where the entity has no
    // fields. Without rows the current cell is left alone.
    if (zeilen > 0) {
        SetRow(1);
        SetCol(std::min(1, n));
    }
    Invalidate();
}

// Gives one cell's text and sets its tint while the grid asks for it. A cell beyond the view's
// rows or fields leaves value as it came.
void TVergleichsGrid::Text(int col, int row, std::string& value, THAusrichtung& a) {
    if (!sicht_.HatEntitaet()) return;
    if (row == 0) {
        a = hCenter;
        if (col >= 1 && static_cast<std::size_t>(col - 1) < titel_.size())
            value = titel_[static_cast<std::size_t>(col - 1)];
        return;
    }
    const auto r = static_cast<std::size_t>(row - 1);
    if (r >= sicht_.Zeilen()) return;
    const TVergleichsSicht::TZeile z = sicht_.Zeile(r);
    if (col == 0) {
        a = hRight;
        std::string zeichen = "  ";
        if (z.Paar) {
            switch (z.Paar->Art) {
                case TZeilenPaar::TArt::Hinzu:
                    zeichen = "+ ";
                    SetZellGrund(kHinzu);
                    break;
                case TZeilenPaar::TArt::Entfernt:
                    zeichen = "- ";
                    SetZellGrund(kEntfernt);
                    break;
                case TZeilenPaar::TArt::Geaendert:
                    zeichen = "~ ";
                    SetZellGrund(kGeaendert);
                    break;
            }
        }
        value = zeichen + IntToText(static_cast<std::int64_t>(sicht_.DateiZeile(r)));
        return;
    }
    const auto s = static_cast<std::size_t>(col - 1);
    const std::vector<std::string>& werte = sicht_.Werte(r);
    if (s < werte.size()) value = werte[s];
    // Added and removed rows are tinted across all their cells, a changed row only where the field
    // differs, an unchanged one nowhere.
    if (!z.Paar) return;
    if (z.Paar->Art == TZeilenPaar::TArt::Hinzu) {
        SetZellGrund(kHinzu);
    } else if (z.Paar->Art == TZeilenPaar::TArt::Entfernt) {
        SetZellGrund(kEntfernt);
    } else if (sicht_.Unterschied(r, s)) {
        SetZellGrund(kZelle);
    }
}

// The base class paints first; painted before it, the bar would be covered by the cell's ground.
void TVergleichsGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    TTextGrid::DrawCell(col, row, rect, state);
    // The bar marks a changed value for those who do not tell the tint.
    if (col < 1 || row < 1 || !sicht_.HatEntitaet()) return;
    const auto r = static_cast<std::size_t>(row - 1);
    if (r >= sicht_.Zeilen() || !sicht_.Unterschied(r, static_cast<std::size_t>(col - 1))) return;
    Canvas().FillRect({rect.Left, rect.Top, rect.Left + 3, rect.Bottom}, kBalken);
}

QString TVergleichsGrid::Hinweis(int col, int row) const {
    if (!sicht_.HatEntitaet() || col < 0 || row < 1) return {};
    const auto r = static_cast<std::size_t>(row - 1);
    if (r >= sicht_.Zeilen()) return {};
    const TVergleichsSicht::TZeile z = sicht_.Zeile(r);
    // An unchanged row explains itself only at its line number.
    if (!z.Paar) return col == 0 ? Tr("TVergleichsGrid", "Unverändert") : QString();
    const TZeilenPaar& p = *z.Paar;
    // An added or removed row gives the same tooltip on every cell. A changed row gives its
    // summary at the line number only, so past this block the row is a changed one and col is at
    // least 1.
    if (col == 0 || p.Art != TZeilenPaar::TArt::Geaendert) {
        switch (p.Art) {
            case TZeilenPaar::TArt::Hinzu:
                return Tr("TVergleichsGrid", "Hinzugefügt: Zeile %1 der neuen Datei")
                    .arg(p.ZeileNeu);
            case TZeilenPaar::TArt::Entfernt:
                return Tr("TVergleichsGrid", "Entfernt: Zeile %1 der alten Datei").arg(p.ZeileAlt);
            case TZeilenPaar::TArt::Geaendert:
                return Tr("TVergleichsGrid",
                          "Geändert: Zeile %1 der alten Datei → Zeile %2 der neuen "
                          "(%3 Felder)")
                    .arg(p.ZeileAlt)
                    .arg(p.ZeileNeu)
                    .arg(p.Felder.size());
        }
    }
    const TFeldUnterschied* u = sicht_.Unterschied(r, static_cast<std::size_t>(col - 1));
    if (!u) return {};
    const TVergleichsErgebnis& e = sicht_.Ergebnis();
    // Both values go into one arg call, so a "%2" inside the older value is not taken for a
    // placeholder. Each is decoded in its own file's set.
    return Tr("TVergleichsGrid", "Alt: %1\nNeu: %2")
        .arg(Zitat(u->Alt, e.ZeichensatzAlt), Zitat(u->Neu, e.ZeichensatzNeu));
}

// The bound matters for an empty view: the grid still has a row under the titles then, and that
// row stands for nothing.
std::size_t TVergleichsGrid::AktZeile() const {
    return Row() >= 1 && static_cast<std::size_t>(Row() - 1) < sicht_.Zeilen()
               ? static_cast<std::size_t>(Row() - 1)
               : SIZE_MAX;
}

int TVergleichsGrid::AktFeld() const { return Col() >= 1 ? Col() - 1 : -1; }

// A negative feld keeps the current column. The cap of INT_MAX - 3 leads to grid row INT_MAX - 2,
// the last one Zeige can set up.
void TVergleichsGrid::GeheZu(std::size_t zeile, int feld) {
    if (feld >= 0) SetCol(feld + 1);
    SetRow(static_cast<int>(std::min<std::size_t>(zeile, INT_MAX - 3)) + 1);
}
