/*
 * Draws, measures, copies and explains cell texts that the owner supplies on demand. Drawing,
 * width fitting, tooltips and CellText all go through ZellText, which offers the title text and
 * the grid's alignment and indent to the handler and takes back what it made of them. Colours
 * travel beside this: ZellText clears them, the handler may set them, and DrawCell reads them
 * right afterwards. Copying asks a handler of its own where one is set, and joins a title's parts
 * into one line.
 */
#include "Orv_grid.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

#include "Orv_gridZugang.h"
#include "Uebersetzt.h"
#include "Zeichensatz.h"

namespace {

// Drawing, measuring, tooltips and copied titles all cut at this character, so they agree on the
// parts.
constexpr char kTitelTrenner = ';';
const QColor kMarkiert(176, 0, 32);

// Line i of the zeilen lines a cell shows: only a title of several lines is cut.
std::string_view ZellZeile(std::string_view text, int zeilen, int i) {
    // Anything else is one line, and a semicolon in it stays plain text.
    return zeilen > 1 ? TextZeile(text, zeilen, i, kTitelTrenner) : text;
}

// One cell of tab-separated text; quoted where a tab, quote or line break
// would otherwise move the columns of a paste into a spreadsheet.
void TsvZelle(QString& out, std::string_view bytes, TZeichensatz zeichensatz) {
    if (bytes.find_first_of("\t\"\r\n") == std::string_view::npos) {
        out += Dekodiere(bytes, zeichensatz);
        return;
    }
    QString cell = Dekodiere(bytes, zeichensatz);
    // A quote inside the quoted cell is doubled: a"b goes out as "a""b".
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
    // Starting with a blank makes a leading blank count as part of a run. Between words the first
    // blank of a run stays and the others become no-break spaces.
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
        // The character read is kept, not the one written, so a third blank in a row is replaced
        // too.
        before = c;
    }
    return rich + QStringLiteral("</p>");
}

}  // namespace

TTextGrid::TTextGrid(QWidget* parent) : TDrawGrid(parent) {
    InstalliereGridZugang();
    connect(this, &TDrawGrid::AktuelleZelleGeaendert, this, [this] { MeldeAktuelleZelle(*this); });
    connect(this, &TDrawGrid::ZellenGeaendert, this, [this] { MeldeZellenGeaendert(*this); });
}

void TTextGrid::Invalidate() {
    TDrawGrid::Invalidate();
    MeldeInhaltGeaendert(*this);
}

void TTextGrid::focusInEvent(QFocusEvent* event) {
    TDrawGrid::focusInEvent(event);
    // After the widget's own focus is told: a screen reader then reads the cell.
    QMetaObject::invokeMethod(
        this, [this] { MeldeAktuelleZelle(*this); }, Qt::QueuedConnection);
}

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

// Only stores the colours, without a repaint: they hold until ZellText clears them for the next
// cell asked for.
void TTextGrid::SetZellFarben(const QColor& schrift, const QColor& grund) {
    zellSchrift_ = schrift;
    zellGrund_ = grund;
}

// The invalid ground also drops one set before, so a handler that wants both calls SetZellGrund
// after this.
void TTextGrid::MarkiereZelle() { SetZellFarben(kMarkiert, QColor()); }

void TTextGrid::SetZeichensatz(TZeichensatz zeichensatz) {
    // The canvas alone holds the set; copies and tooltips read it back from there.
    if (zeichensatz == Zeichensatz()) return;
    Canvas().SetZeichensatz(zeichensatz);
    Invalidate();
}

void TTextGrid::SetKuerzen(bool value) {
    if (value == kuerzen_) return;
    kuerzen_ = value;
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
    // Columns may have gone since the value was set: with 3 columns a stored 5 becomes 2, and
    // stays 2 if columns are added later.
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
    // Cleared before the handler runs, or the colours of the cell asked for last would carry over
    // to this one.
    zellSchrift_ = zellGrund_ = QColor();
    // The handler finds the defaults filled in and may change each of them; without a handler a
    // data cell stays empty.
    if (onGetText_) onGetText_(col, row, text, a, d);
    return isTitle;
}

std::string TTextGrid::CellText(int col, int row) const {
    std::string text;
    THAusrichtung a;
    int d;
    // This replaces the stored colours as well, so CellText must not run between ZellText and the
    // use of the colours in DrawCell.
    ZellText(col, row, text, a, d);
    return text;
}

std::string TTextGrid::SpaltenTitel(int col) const {
    if (FixedRows() == 0) return {};
    const std::string titel = CellText(col, 0);
    if (!MehrzeiligerTitel(true)) return titel;
    std::string zeile;
    // Parts beyond titelZeilen_ are left out, as in the drawing: "a;b;c" with two lines gives "a
    // b".
    for (int i = 0; i < titelZeilen_; ++i) {
        const std::string_view teil = TextZeile(titel, titelZeilen_, i, kTitelTrenner);
        // A title with fewer parts than lines has empty lines on top; skipping them avoids stray
        // blanks. "a;b" with three lines gives "a b".
        if (teil.empty()) continue;
        if (!zeile.empty()) zeile += ' ';
        zeile += teil;
    }
    return zeile;
}

std::string TTextGrid::KopierText(int col, int row) const {
    // A handler that is set has the last word: what it leaves empty is copied as empty, without
    // falling back to the shown text.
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
    const bool isTitle = ZellText(col, row, text_, a, d);
    if (!Highlighted(state)) {
        if (zellGrund_.isValid()) {
            Canvas().FillRect(rect, zellGrund_);
            Canvas().SetBrush(zellGrund_);
        }
        if (zellSchrift_.isValid()) Canvas().SetFontColor(zellSchrift_);
    }
    if (text_.empty()) {
        // Only a cell without text gets the base class's drawing.
        TDrawGrid::DrawCell(col, row, rect, state);
    } else if (MehrzeiligerTitel(isTitle)) {
        TextZeilenAusrichten(Canvas(), rect, d, titelZeilen_, text_, a, kTitelTrenner, kuerzen_);
    } else {
        // The 1 centres the text vertically, so the indent of 0 before the text has no effect.
        TextAusrichten(Canvas(), rect, d, 0, text_, a, 1, kuerzen_);
    }
}

int TTextGrid::FittingColWidth(int col) {
    int width = 0;
    std::string text;
    THAusrichtung a;
    int d;
    TCanvas& canvas = Canvas();
    // The widest line among the rows visited decides, a title of several lines counting by its
    // widest part. The indent is added on both sides: 40 pixels of text with d = 3 ask for 46.
    ForEachRowInView([&](int row) {
        const bool isTitle = ZellText(col, row, text, a, d);
        const int zeilen = MehrzeiligerTitel(isTitle) ? titelZeilen_ : 1;
        for (int i = 0; i < zeilen; ++i)
            width = std::max(width, canvas.TextWidth(ZellZeile(text, zeilen, i)) + 2 * d);
    });
    return width;
}

QString TTextGrid::SelectionText(bool mitSpaltentiteln) const {
    const TGridRect sel = Selection();
    QString text;
    // Titles and data share this, so both are separated and quoted alike. The tab stands between
    // cells, the line feed after every row, the last one included.
    auto zeile = [&](auto&& zelle) {
        for (int col = sel.Left; col <= sel.Right; ++col) {
            if (col > sel.Left) text += u'\t';
            TsvZelle(text, zelle(col), Zeichensatz());
        }
        text += u'\n';
    };
    if (mitSpaltentiteln && FixedRows() > 0) zeile([&](int col) { return SpaltenTitel(col); });
    for (int row = sel.Top; row <= sel.Bottom; ++row)
        zeile([&](int col) { return KopierText(col, row); });
    return text;
}

void TTextGrid::Kopieren(bool mitSpaltentiteln) {
    // The owner's handler replaces the copy altogether: the clipboard is not touched here.
    if (onKopieren_) {
        onKopieren_(mitSpaltentiteln);
        return;
    }
    QGuiApplication::clipboard()->setText(SelectionText(mitSpaltentiteln));
}

QString TTextGrid::ToolTipText(const QPoint& pos) const {
    const TGridCoord cell =
        Layout().CellAt(pos.x(), pos.y(), viewport()->width(), viewport()->height());
    // A negative column means that no cell lies under the point; it must not reach the handlers or
    // ColWidths.
    if (cell.X < 0) return {};
    const QString hinweis = onGetHint_ ? onGetHint_(cell.X, cell.Y) : QString();
    std::string text;
    THAusrichtung a;
    int d;
    // ZellText fills text and d while it answers, so it has to run before both are read below.
    const bool mehrzeilig = MehrzeiligerTitel(ZellText(cell.X, cell.Y, text, a, d));
    if (text.empty()) return hinweis;
    // What the owner says of a title names it already: the title is not repeated.
    if (!hinweis.isEmpty() && cell.Y < FixedRows()) return hinweis;
    // The same measure TextAusrichten cuts by: a width of 50 with an indent of 4 leaves 46, while
    // a negative indent takes nothing off.
    const int room = Platz(ColWidths(cell.X), d);
    const int zeilen = mehrzeilig ? titelZeilen_ : 1;
    // One part that is too wide is enough to show the whole title.
    bool fits = true;
    for (int i = 0; i < zeilen; ++i)
        fits = fits && Canvas().TextWidth(ZellZeile(text, zeilen, i)) <= room;
    if (fits) return hinweis;
    QString ganz;
    DekodiereAngezeigtIn(ganz, mehrzeilig ? SpaltenTitel(cell.X) : text, Zeichensatz());
    // The hint comes first; AlsTipp later turns the line feed into a line break of the tip.
    return hinweis.isEmpty() ? ganz : hinweis + u'\n' + ganz;
}

bool TTextGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return TDrawGrid::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipText(help->pos());
    if (text.isEmpty()) {
        // Takes away a tip still standing from another cell. Returning true keeps the event from
        // the base class.
        QToolTip::hideText();
        return true;
    }
    // The tip goes when the mouse leaves the cell.
    const TGridLayout& l = Layout();
    // The text was not empty, so ToolTipText found a cell here and cell.X is not negative.
    const TGridCoord cell =
        l.CellAt(help->pos().x(), help->pos().y(), viewport()->width(), viewport()->height());
    const QRect inView = viewport()->rect();
    // The cell is cut to what is in view: a column starting at -20 begins at 0. The limits are
    // applied in TPixel, and only the result is cast to int.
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
    // popup returns at once, so the menu has to outlive this method: it lives on the heap and
    // deletes itself when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* kopieren = menu->addAction(Tr("TTextGrid", "Kopieren"), this, [this] { Kopieren(); });
    // Shows the key beside the entry; with the menu closed, keyPressEvent answers it.
    kopieren->setShortcut(QKeySequence::Copy);
    menu->addAction(Tr("TTextGrid", "Kopieren mit Spaltentiteln"), this,
                    [this] { Kopieren(true); });
    QAction* alles =
        menu->addAction(Tr("TTextGrid", "Alles auswählen"), this, [this] { SelectAll(); });
    alles->setShortcut(QKeySequence::SelectAll);
    alles->setEnabled(Options() & goRangeSelect);
    // Sent after the grid's own entries and before the menu opens, so actions the owner appends
    // stand below them.
    emit KontextMenue(menu);
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        // From the keyboard: at the current cell, where it is in view.
        const TGridLayout& l = Layout();
        // The middle of the cell, held inside the viewport: a column at 200, 60 wide, gives 230,
        // and a middle of -30 gives 0.
        const QPoint cell(static_cast<int>(std::clamp<TPixel>(l.ColX(Col()) + l.ColWidth(Col()) / 2,
                                                              0, viewport()->width())),
                          static_cast<int>(std::clamp<TPixel>(
                              l.RowY(Row()) + l.RowHeight(Row()) / 2, 0, viewport()->height())));
        at = viewport()->mapToGlobal(cell);
    }
    menu->popup(at);
}
