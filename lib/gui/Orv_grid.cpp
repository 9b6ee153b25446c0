#include "Orv_grid.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

#include "Cp1252.h"
#include "Orv_Str.h"

namespace {

constexpr char kTitelTrenner = ';';
const QColor kMarkiert(176, 0, 32);

// The lines a title of several lines shows, cut as TextZeilenAusrichten cuts it.
std::vector<std::string> TitelTeile(std::string_view titel, int zeilen) {
    std::string t(titel);
    const auto wanted = static_cast<std::size_t>(zeilen - 1);
    const std::size_t have = ZeichenZaehlen(kTitelTrenner, t);
    if (have < wanted) t.insert(0, wanted - have, kTitelTrenner);
    std::vector<std::string> teile;
    for (int i = 0; i < zeilen; ++i)
        teile.push_back(TeilString(kTitelTrenner, t, static_cast<std::size_t>(i)));
    return teile;
}

// One cell of tab-separated text; quoted where a tab, quote or line break
// would otherwise move the columns of a paste into a spreadsheet.
void TsvZelle(QString& out, std::string_view bytes) {
    if (bytes.find_first_of("\t\"\r\n") == std::string_view::npos) {
        out += DecodeCp1252(bytes);
        return;
    }
    QString cell = DecodeCp1252(bytes);
    cell.replace(u'"', QStringLiteral("\"\""));
    out += u'"';
    out += cell;
    out += u'"';
}

// Tooltips take text that looks like markup for rich text: this keeps every
// value plain, with its runs of blanks.
QString AlsTipp(const QString& text) {
    // One line per line of the text: a tip is not reflowed.
    QString rich = QStringLiteral("<p style='white-space:pre'>");
    QChar before = u' ';
    for (QChar c : text) {
        if (c == u' ' && before == u' ') {
            rich += QChar(QChar::Nbsp);
        } else if (c == u'<') {
            rich += QStringLiteral("&lt;");
        } else if (c == u'>') {
            rich += QStringLiteral("&gt;");
        } else if (c == u'&') {
            rich += QStringLiteral("&amp;");
        } else if (c == u'\n') {
            rich += QStringLiteral("<br>");
        } else {
            rich += c;
        }
        before = c;
    }
    return rich + QStringLiteral("</p>");
}

}  // namespace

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

std::string TTextGrid::SpaltenTitel(int col) const {
    if (FixedRows() == 0) return {};
    const std::string titel = CellText(col, 0);
    if (!MehrzeiligerTitel(true)) return titel;
    std::string zeile;
    for (const std::string& teil : TitelTeile(titel, titelZeilen_)) {
        if (teil.empty()) continue;
        if (!zeile.empty()) zeile += ' ';
        zeile += teil;
    }
    return zeile;
}

std::string TTextGrid::KopierText(int col, int row) const {
    if (!onGetCopyText_) return CellText(col, row);
    std::string text;
    onGetCopyText_(col, row, text);
    return text;
}

void TTextGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    THAusrichtung a;
    int d;
    // Whether the cell is a title was settled before the handler ran, so the
    // handler cannot switch the drawing of several lines on or off.
    markiert_ = false;
    const bool isTitle = ZellText(col, row, text_, a, d);
    if (markiert_) Canvas().SetFontColor(kMarkiert);
    if (text_.empty()) {
        TDrawGrid::DrawCell(col, row, rect, state);
    } else if (MehrzeiligerTitel(isTitle)) {
        TextZeilenAusrichten(Canvas(), rect, d, titelZeilen_, text_, a, kTitelTrenner);
    } else {
        TextAusrichten(Canvas(), rect, d, 0, text_, a, 1);
    }
}

int TTextGrid::FittingColWidth(int col) {
    int width = 0;
    std::string text;
    THAusrichtung a;
    int d;
    Measure([&](TCanvas& canvas) {
        for (int row : RowsInView()) {
            const bool isTitle = ZellText(col, row, text, a, d);
            int textWidth = 0;
            if (MehrzeiligerTitel(isTitle)) {
                for (const std::string& teil : TitelTeile(text, titelZeilen_))
                    textWidth = std::max(textWidth, canvas.TextWidth(teil));
            } else {
                textWidth = canvas.TextWidth(text);
            }
            width = std::max(width, textWidth + 2 * d);
        }
    });
    return width;
}

QString TTextGrid::SelectionText(bool mitSpaltentiteln) const {
    const TGridRect sel = Selection();
    QString text;
    auto zeile = [&](auto&& zelle) {
        for (int col = sel.Left; col <= sel.Right; ++col) {
            if (col > sel.Left) text += u'\t';
            TsvZelle(text, zelle(col));
        }
        text += u'\n';
    };
    if (mitSpaltentiteln && FixedRows() > 0) zeile([&](int col) { return SpaltenTitel(col); });
    for (int row = sel.Top; row <= sel.Bottom; ++row)
        zeile([&](int col) { return KopierText(col, row); });
    return text;
}

void TTextGrid::Kopieren(bool mitSpaltentiteln) {
    if (onKopieren_) {
        onKopieren_(mitSpaltentiteln);
        return;
    }
    QGuiApplication::clipboard()->setText(SelectionText(mitSpaltentiteln));
}

QString TTextGrid::ToolTipText(const QPoint& pos) const {
    const TGridCoord cell =
        Layout().CellAt(pos.x(), pos.y(), viewport()->width(), viewport()->height());
    if (cell.X < 0) return {};
    const QString hinweis = onGetHint_ ? onGetHint_(cell.X, cell.Y) : QString();
    std::string text;
    THAusrichtung a;
    int d;
    const bool mehrzeilig = MehrzeiligerTitel(ZellText(cell.X, cell.Y, text, a, d));
    if (text.empty()) return hinweis;
    const int room = ColWidths(cell.X) - d;
    bool fits = true;
    Measure([&](TCanvas& canvas) {
        if (!mehrzeilig) {
            fits = canvas.TextWidth(text) <= room;
            return;
        }
        for (const std::string& teil : TitelTeile(text, titelZeilen_))
            fits = fits && canvas.TextWidth(teil) <= room;
    });
    if (fits) return hinweis;
    const QString ganz = DecodeCp1252Shown(mehrzeilig ? SpaltenTitel(cell.X) : text);
    return hinweis.isEmpty() ? ganz : hinweis + u'\n' + ganz;
}

bool TTextGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return TDrawGrid::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipText(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The tip goes when the mouse leaves the cell.
    const TGridLayout& l = Layout();
    const TGridCoord cell =
        l.CellAt(help->pos().x(), help->pos().y(), viewport()->width(), viewport()->height());
    const QRect inView = viewport()->rect();
    const QRect zelle = QRect(QPoint(static_cast<int>(std::max<TPixel>(l.ColX(cell.X), 0)),
                                     static_cast<int>(std::max<TPixel>(l.RowY(cell.Y), 0))),
                              QPoint(static_cast<int>(std::min<TPixel>(
                                         l.ColX(cell.X) + l.ColWidth(cell.X), inView.right())),
                                     static_cast<int>(std::min<TPixel>(
                                         l.RowY(cell.Y) + l.RowHeight(cell.Y), inView.bottom()))));
    QToolTip::showText(help->globalPos(), AlsTipp(text), viewport(), zelle);
    return true;
}

void TTextGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Kopieren();
        return;
    }
    TDrawGrid::keyPressEvent(event);
}

void TTextGrid::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* kopieren = menu->addAction(QStringLiteral("Kopieren"), this, [this] { Kopieren(); });
    kopieren->setShortcut(QKeySequence::Copy);
    menu->addAction(QStringLiteral("Kopieren mit Spaltentiteln"), this, [this] { Kopieren(true); });
    QAction* alles =
        menu->addAction(QStringLiteral("Alles auswählen"), this, [this] { SelectAll(); });
    alles->setShortcut(QKeySequence::SelectAll);
    alles->setEnabled(Options() & goRangeSelect);
    emit KontextMenue(menu);
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        // From the keyboard: at the current cell, where it is in view.
        const TGridLayout& l = Layout();
        const QPoint cell(static_cast<int>(std::clamp<TPixel>(l.ColX(Col()) + l.ColWidth(Col()) / 2,
                                                              0, viewport()->width())),
                          static_cast<int>(std::clamp<TPixel>(
                              l.RowY(Row()) + l.RowHeight(Row()) / 2, 0, viewport()->height())));
        at = viewport()->mapToGlobal(cell);
    }
    menu->popup(at);
}
