#include "Talvo_SichtGrid.h"

#include <QEvent>
#include <algorithm>
#include <charconv>
#include <climits>

#include "PixelFont.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_Modell.h"
#include "Talvo_PruefMarken.h"
#include "Talvo_Sicht.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

// The row number of a value line the sender marked: D to be deleted, F faulty.
QColor StatusGrund(char status) {
    return status == 'D' ? QColor(200, 184, 226) : QColor(238, 178, 110);
}

QString StatusHinweis(char status) {
    if (status == 'D') return Tr("TSichtGrid", "Status D: zum Löschen gemeldet");
    if (status == 'F') return Tr("TSichtGrid", "Status F: als fehlerhaft gemeldet");
    return {};
}

void Anfuegen(QString& text, const QString& mehr) {
    if (mehr.isEmpty()) return;
    if (!text.isEmpty()) text += u'\n';
    text += mehr;
}

char Status(std::string_view zeile) { return zeile.size() > 1 ? zeile[1] : 0; }

// Cells in a font whose digits, capitals and "_" are equally wide, so that a
// value that fills its field always shows whole.
QFont ZellSchrift() {
    QFont font = PixelFont(QStringLiteral("DejaVu Sans Mono"), 11);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

TSichtGrid::TSichtGrid(const TEntitaetsSicht& sicht, QWidget* parent)
    : TTextGrid(parent), sicht_(sicht) {
    setFont(ZellSchrift());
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
    SetOnGetText([this](int col, int row, std::string& value, THAusrichtung& a, int&) {
        Text(col, row, value, a);
    });
    SetOnGetHint([this](int col, int row) { return Hinweis(col, row); });
}

void TSichtGrid::Leere() {
    titel_.clear();
    zeilen_ = 0;
    SetColCount(2);
    SetRowCount(2);
    Invalidate();
}

void TSichtGrid::Text(int col, int row, std::string& value, THAusrichtung& a) {
    if (!sicht_.HatEntitaet()) return;
    const auto r = static_cast<std::size_t>(row - 1);
    if (col == 0) {
        // Filtered rows keep their value line's number.
        a = hRight;
        if (row < 1 || r >= zeilen_) return;
        const std::size_t w = sicht_.Wertzeile(r);
        char ziffern[24];
        const auto ende =
            std::to_chars(ziffern, ziffern + sizeof ziffern, static_cast<std::uint64_t>(w) + 1);
        value.assign(ziffern, ende.ptr);
        // The line is read for its cells anyway; its status costs nothing more.
        const char status = Status(sicht_.Zeile(r).Bytes());
        if (status == 'D' || status == 'F') {
            SetZellGrund(StatusGrund(status));
        } else if (marken_) {
            if (const std::optional<TStufe> stufe = marken_->Zeile(w))
                SetZellGrund(BefundGrund(*stufe));
        }
    } else if (row == 0) {
        a = hCenter;
        const auto f = static_cast<std::size_t>(col - 1);
        if (f < titel_.size()) value = titel_[f];
    } else if (r < zeilen_ && r < sicht_.Zeilen()) {
        // (A screen reader may ask between a new filter and the grid taking it.)
        const auto f = static_cast<std::size_t>(col - 1);
        if (!sicht_.Zelle(r, f, value).Gueltig()) MarkiereZelle();
        if (marken_) {
            if (const std::optional<TStufe> stufe = marken_->Zelle(sicht_.Wertzeile(r), f))
                SetZellGrund(BefundGrund(*stufe));
        }
    }
}

QString TSichtGrid::Hinweis(int col, int row) const {
    if (!sicht_.HatEntitaet() || col < 0 || row < 0) return {};
    if (row == 0) {
        if (col < 1) return {};
        return SpaltenHinweis(sicht_.Entitaet().Nummer,
                              sicht_.Felder()[static_cast<std::size_t>(col - 1)], sicht_.Lexikon());
    }
    const auto r = static_cast<std::size_t>(row - 1);
    if (r >= zeilen_) return {};
    const std::size_t w = sicht_.Wertzeile(r);
    const TZeichensatz zeichensatz = sicht_.Regel().zeichensatz;
    QString tipp;
    if (col == 0) {
        tipp = StatusHinweis(Status(sicht_.Zeile(r).Bytes()));
        if (marken_) Anfuegen(tipp, marken_->Hinweis(w, -1, zeichensatz));
        Anfuegen(tipp, sicht_.Kommentar(r));
        return tipp;
    }
    tipp = sicht_.Hinweis(r, static_cast<std::size_t>(col - 1));
    if (marken_) Anfuegen(tipp, marken_->Hinweis(w, col - 1, zeichensatz));
    Anfuegen(tipp, sicht_.Kommentar(r));
    return tipp;
}

void TSichtGrid::changeEvent(QEvent* event) {
    // A zoom: the next entity's columns are measured in the new font.
    if (event->type() == QEvent::FontChange) einheit_ = 0;
    TTextGrid::changeEvent(event);
}

void TSichtGrid::SetMarken(const TPruefMarken* marken) {
    marken_ = marken;
    Invalidate();
}

void TSichtGrid::ZeigeSpalten() {
    if (!sicht_.HatEntitaet()) return;
    const std::size_t n = sicht_.Felder().size();
    const int felder = static_cast<int>(std::min<std::size_t>(n, INT_MAX - 1));
    SetColCount(felder + 1);
    // An entity without fields leaves only column 0, which then cannot stay
    // fixed; fix it again as soon as there are fields, so the row numbers do
    // not scroll away or get selected like data.
    if (felder > 0 && FixedCols() == 0) SetFixedCols(1);
    // A value that fills its field shows whole whatever font stands in.
    if (einheit_ == 0) {
        for (const char c : std::string_view("_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            einheit_ = std::max(einheit_, TextWidth(std::string_view(&c, 1)));
    }
    std::vector<int> breiten(static_cast<std::size_t>(felder) + 1);
    breiten[0] = ColWidths(0);
    titel_.resize(n);
    for (std::size_t f = 0; f < n; ++f) {
        titel_[f] = sicht_.Titel(f);
        if (f < breiten.size() - 1)
            breiten[f + 1] = einheit_ * (static_cast<int>(sicht_.Spaltenbreite(f)) + 1) + 10;
    }
    SetColWidths(breiten);
    // Prepared values and names are cut with a sign where a column is too
    // narrow; the file's raw values always fit.
    SetZeichensatz(sicht_.Regel().zeichensatz);
    SetKuerzen(sicht_.Regel().aufbereitet || sicht_.Lexikon() != nullptr);
    // Names go under the numbers.
    const int zeilen = sicht_.TitelZeilen();
    SetTitelZeilen(zeilen);
    if (FixedRows() > 0) SetRowHeights(0, zeilen * (DefaultRowHeight() - 1) + 1);
    Invalidate();
}

void TSichtGrid::ZeigeZeilen(int row) {
    zeilen_ = std::min(sicht_.Zeilen(), kMaxZeilen);
    // An entity without value lines shows no row at all.
    SetRowCount(static_cast<int>(zeilen_) + 1);
    // Column 0 fits the largest row number.
    const int nummer = TextWidth(
        IntToText(std::max<std::int64_t>(1, static_cast<std::int64_t>(sicht_.AlleZeilen()))));
    const int breite = std::max(DefaultColWidth(), nummer + 2 * DeltaX());
    if (breite != ColWidths(0)) SetColWidths(0, breite);
    if (row != Row()) SetRow(row);
    Invalidate();
}

std::size_t TSichtGrid::AktZeile() const {
    return Row() >= 1 && static_cast<std::size_t>(Row() - 1) < zeilen_
               ? static_cast<std::size_t>(Row() - 1)
               : SIZE_MAX;
}

int TSichtGrid::AktFeld() const { return Col() >= 1 ? Col() - 1 : -1; }

void TSichtGrid::GeheZu(std::size_t zeile, int feld) {
    if (feld >= 0) SetCol(feld + 1);
    SetRow(static_cast<int>(std::min(zeile, kMaxZeilen - 1)) + 1);
}
