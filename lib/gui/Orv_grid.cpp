#include "Orv_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "Cp1252.h"

TTextGrid::TTextGrid(QWidget* parent) : TDrawGrid(parent) {}

void TTextGrid::SetAusrichtung(THAusrichtung value) {
    if (value == ausrichtung_) return;
    ausrichtung_ = value;
    Invalidate();
}

void TTextGrid::SetDeltaX(int value) {
    if (value == deltaX_) return;
    deltaX_ = value;
    Invalidate();
}

void TTextGrid::SetTitelStrings(const std::vector<std::string>& titel) {
    titelStrings_ = titel;
    Invalidate();
}

void TTextGrid::SetTitelZeilen(int value) {
    if (value < 1 || value > 9 || value == titelZeilen_) return;
    titelZeilen_ = value;
    Invalidate();
}

int TTextGrid::Spalte() {
    if (spalte_ > ColCount() - 1) spalte_ = ColCount() - 1;
    return spalte_;
}

void TTextGrid::SetSpalte(int value) {
    if (value >= 0 && value < ColCount()) spalte_ = value;
}

int TTextGrid::SpaltenWeite() { return ColWidths(Spalte()); }

void TTextGrid::SetSpaltenWeite(int value) { SetColWidths(Spalte(), value); }

bool TTextGrid::ZellText(int col, int row, std::string& text, THAusrichtung& a, int& d) const {
    text.clear();
    const bool isTitle = row == 0 && FixedRows() > 0;
    if (isTitle && col < static_cast<int>(titelStrings_.size()))
        text = titelStrings_[static_cast<std::size_t>(col)];
    a = ausrichtung_;
    d = deltaX_;
    if (onGetText_) onGetText_(col, row, text, a, d);
    return isTitle;
}

std::string TTextGrid::CellText(int col, int row) const {
    std::string text;
    THAusrichtung a;
    int d;
    ZellText(col, row, text, a, d);
    return text;
}

void TTextGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    THAusrichtung a;
    int d;
    // Whether the cell is a title was settled before the handler ran, so the
    // handler cannot switch the drawing of several lines on or off.
    const bool isTitle = ZellText(col, row, text_, a, d);
    if (text_.empty()) {
        TDrawGrid::DrawCell(col, row, rect, state);
    } else if (isTitle && titelZeilen_ > 1) {
        TextZeilenAusrichten(Canvas(), rect, d, titelZeilen_, text_, a, ';');
    } else {
        TextAusrichten(Canvas(), rect, d, 0, text_, a, 1);
    }
}

QString TTextGrid::SelectionText() const {
    const TGridRect sel = Selection();
    QString text;
    for (int row = sel.Top; row <= sel.Bottom; ++row) {
        for (int col = sel.Left; col <= sel.Right; ++col) {
            if (col > sel.Left) text += u'\t';
            text += DecodeCp1252(CellText(col, row));
        }
        text += u'\n';
    }
    return text;
}

void TTextGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(SelectionText());
        return;
    }
    TDrawGrid::keyPressEvent(event);
}
