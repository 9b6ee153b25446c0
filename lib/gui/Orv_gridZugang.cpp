/*
 * Shows a grid to Qt's accessibility layer as a table of cells, and reports moves and changes of
 * its content. Qt reaches the table through the factory; the table makes cell interfaces on
 * demand, registers them with Qt and keeps their ids until the rows or columns change. A cell
 * holds just its coordinates and reads text, place and selection from the grid at each call. Two
 * countings meet here: places in the whole grid, titles included, and table indexes, which start
 * after the fixed rows and columns. The reporting functions return early for a grid not in the set
 * that the table's constructor fills, and send their events through one replaceable sink.
 */
#include "Orv_gridZugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "Orv_grid.h"
#include "Zeichensatz.h"

namespace {

class TGridTabelle;

// The grids whose table assistive technology has asked for: only they are
// told of, so that a grid nobody reads costs nothing.
std::unordered_set<const QObject*>& Gefragt() {
    static std::unordered_set<const QObject*> grids;
    return grids;
}

// One cell of the grid, by its place in the whole grid (titles included).
class TGridZelle : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    TGridZelle(TTextGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    // False once the grid is destroyed or has shrunk past this cell, which a client may still
    // hold. Negative places need no test here, as Zelle refuses them before it makes a cell.
    [[nodiscard]] bool isValid() const override {
        return grid_ && col_ < grid_->ColCount() && row_ < grid_->RowCount();
    }
    // A cell has no QObject of its own, so Qt can know it only by the id it gets when registered,
    // and its grid is found through parent().
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return grid_ ? grid_->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // Kinds of text other than Name and Value come back empty. A title comes from SpaltenTitel,
    // whichever fixed row the cell is in; the corner above the fixed columns goes on to CellText
    // like a data cell.
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
        if (row_ < grid_->FixedRows() && col_ >= grid_->FixedCols())
            return Dekodiere(grid_->SpaltenTitel(col_), grid_->Zeichensatz());
        // The value as shown, blanks included; its name without the blanks
        // that pad it to its field.
        const QString wert = Dekodiere(grid_->CellText(col_, row_), grid_->Zeichensatz());
        return t == QAccessible::Name ? wert.trimmed() : wert;
    }
    void setText(QAccessible::Text, const QString&) override {}

    [[nodiscard]] QRect rect() const override {
        if (!isValid()) return {};
        const TGridLayout& l = grid_->Layout();
        const QWidget* view = grid_->viewport();
        // Columns from FixedCols up to LeftCol are scrolled away, while the fixed ones stay in
        // view: with one fixed column and LeftCol 5, columns 1 to 4 give an empty rectangle and
        // column 0 does not. The casts to int below come after these tests, when the coordinates
        // are known to lie under the view's width and height.
        if ((col_ >= l.FixedCols() && col_ < l.LeftCol()) ||
            (row_ >= l.FixedRows() && row_ < l.TopRow()) || l.ColX(col_) >= view->width() ||
            l.RowY(row_) >= view->height())
            return {};  // out of view
        const QRect zelle(static_cast<int>(l.ColX(col_)), static_cast<int>(l.RowY(row_)),
                          l.ColWidth(col_), l.RowHeight(row_));
        return QRect(view->mapToGlobal(zelle.topLeft()), zelle.size());
    }
    // Rows are tested first, so the corner cell counts as a column header. Only the grid is
    // checked, not the range, so a cell past the end still gives a role.
    [[nodiscard]] QAccessible::Role role() const override {
        if (!grid_) return QAccessible::Cell;
        if (row_ < grid_->FixedRows()) return QAccessible::ColumnHeader;
        if (col_ < grid_->FixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s;
        // Must return before Daten(), which uses the grid without checking it.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.readOnly = true;
        // state() relies on rect() being empty for a cell scrolled out of view; a column of width
        // zero counts as invisible too.
        if (rect().isEmpty()) s.invisible = s.offscreen = true;
        if (Daten()) {
            s.selectable = s.focusable = true;
            s.multiSelectable = true;
            s.selected = isSelected();
            // Focused needs the keyboard focus in the grid itself; active marks the current cell
            // even while the focus is elsewhere.
            s.focused = grid_->hasFocus() && col_ == grid_->Col() && row_ == grid_->Row();
            s.active = col_ == grid_->Col() && row_ == grid_->Row();
        }
        return s;
    }

    // The cast to the second base comes before the pointer turns into void*, because that base
    // lies at another address within the object and Qt casts the void* straight back to it.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    [[nodiscard]] bool isSelected() const override {
        return isValid() && Daten() && grid_->Selection().Contains(col_, row_);
    }
    [[nodiscard]] QList<QAccessibleInterface*> columnHeaderCells() const override;
    [[nodiscard]] QList<QAccessibleInterface*> rowHeaderCells() const override;
    // Indexes in the table, whose cells are the grid's cells that are not fixed.
    [[nodiscard]] int columnIndex() const override {
        // A fixed column has no index in the table and gives -1. With one fixed column, grid
        // column 3 is table column 2.
        return grid_ ? (col_ < grid_->FixedCols() ? -1 : col_ - grid_->FixedCols()) : -1;
    }
    [[nodiscard]] int rowIndex() const override {
        return grid_ ? (row_ < grid_->FixedRows() ? -1 : row_ - grid_->FixedRows()) : -1;
    }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface* table() const override { return parent(); }

  private:
    // Whether the cell lies outside the titles. The grid must be alive, so callers check isValid()
    // first.
    [[nodiscard]] bool Daten() const {
        return col_ >= grid_->FixedCols() && row_ >= grid_->FixedRows();
    }

    // Turns null by itself when the grid is destroyed, which isValid(), parent() and role() test
    // for.
    QPointer<TTextGrid> grid_;
    int col_, row_;
};

// The grid as a table. Cell interfaces are made as they are asked for and
// kept (registered, so that a client can hold on to one) until the grid's
// rows or columns change.
class TGridTabelle : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    // Making the table is what switches reporting on for this grid: from here on Tabelle() finds
    // it in the set.
    explicit TGridTabelle(TTextGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {
        Gefragt().insert(grid);
    }
    ~TGridTabelle() override {
        Gefragt().erase(object());
        Vergessen();
    }

    [[nodiscard]] TTextGrid* Grid() const { return static_cast<TTextGrid*>(widget()); }

    // The cell at (col, row) of the whole grid.
    [[nodiscard]] QAccessibleInterface* Zelle(int col, int row) const {
        TTextGrid* g = Grid();
        if (col < 0 || row < 0 || col >= g->ColCount() || row >= g->RowCount()) return nullptr;
        // The row fills the upper 32 bits and the column the lower: row 2, column 3 gives
        // 0x0000000200000003. Going through quint32 keeps a sign from spreading into the other
        // half.
        const auto schluessel =
            (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
        const auto gefunden = zellen_.find(schluessel);
        if (gefunden != zellen_.end()) return QAccessible::accessibleInterface(gefunden->second);
        auto* zelle = new TGridZelle(g, col, row);
        // Registering hands the cell to Qt, which owns it from now on; the map keeps just the id,
        // by which later calls find the same object and Vergessen() deletes it.
        zellen_.emplace(schluessel, QAccessible::registerAccessibleInterface(zelle));
        return zelle;
    }
    // Deletes the cell objects, so a pointer got from Zelle() earlier must not be used afterwards.
    // The map is emptied with them, otherwise Zelle() would look up ids that no longer stand for a
    // cell.
    void Vergessen() {
        for (const auto& [schluessel, id] : zellen_) QAccessible::deleteAccessibleInterface(id);
        zellen_.clear();
    }

    // Only the table interface is answered here; requests for others go on to QAccessibleWidget,
    // which would not know of the table.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // A grid that was given no accessible name is announced by a general word rather than by
        // nothing.
        if (text.isEmpty() && t == QAccessible::Name)
            text = QCoreApplication::translate("TTextGrid", "Tabelle");
        return text;
    }

    // Children: every cell of the grid, row by row (as many as an int counts).
    [[nodiscard]] int childCount() const override {
        // Multiplied in 64 bits, since 50 columns by 50,000,000 rows make 2,500,000,000 cells,
        // more than an int holds; the result is then capped at INT_MAX.
        const qint64 n = static_cast<qint64>(Grid()->ColCount()) * Grid()->RowCount();
        return static_cast<int>(std::min<qint64>(n, INT_MAX));
    }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const int cols = Grid()->ColCount();
        // A grid without columns must stop here, as the next line divides by their number. An
        // index past the last cell is left to Zelle(), which returns null. With 10 columns, index
        // 23 is column 3 of row 2.
        if (index < 0 || cols == 0) return nullptr;
        return Zelle(index % cols, index / cols);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* kind) const override {
        const auto* zelle =
            kind ? const_cast<QAccessibleInterface*>(kind)->tableCellInterface() : nullptr;
        // A cell of another grid would have plausible indexes too, so its parent must stand for
        // this very grid.
        if (!zelle || kind->parent() == nullptr || kind->parent()->object() != Grid()) return -1;
        // Turns table indexes back into grid places, the reverse of child() for data cells: with
        // 10 columns and one fixed row and column, table row 1, column 2 is grid row 2, column 3,
        // hence index 23. An index beyond an int gives -1.
        const int row = zelle->rowIndex() < 0 ? 0 : zelle->rowIndex() + Grid()->FixedRows();
        const int col = zelle->columnIndex() < 0 ? 0 : zelle->columnIndex() + Grid()->FixedCols();
        const qint64 i = static_cast<qint64>(row) * Grid()->ColCount() + col;
        return i > INT_MAX ? -1 : static_cast<int>(i);
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
        TTextGrid* g = Grid();
        // Qt asks in screen coordinates, while the layout counts from the viewport's corner. A
        // point outside the viewport or on no cell gives null.
        const QPoint p = g->viewport()->mapFromGlobal(QPoint(x, y));
        if (!g->viewport()->rect().contains(p)) return nullptr;
        const TGridCoord cell =
            g->Layout().CellAt(p.x(), p.y(), g->viewport()->width(), g->viewport()->height());
        return cell.X < 0 ? nullptr : Zelle(cell.X, cell.Y);
    }
    [[nodiscard]] QAccessibleInterface* focusChild() const override {
        return Grid()->hasFocus() ? Zelle(Grid()->Col(), Grid()->Row()) : nullptr;
    }

    [[nodiscard]] QAccessibleInterface* caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* summary() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* cellAt(int row, int column) const override {
        // Negative indexes are refused before the fixed rows and columns are added, since -1 plus
        // one fixed row would otherwise name the title row. Note that the order here is row,
        // column, and in Zelle() column, row.
        if (row < 0 || column < 0) return nullptr;
        return Zelle(column + Grid()->FixedCols(), row + Grid()->FixedRows());
    }
    [[nodiscard]] int rowCount() const override {
        // Never below zero, even if the grid has fewer rows than fixed ones.
        return std::max(0, Grid()->RowCount() - Grid()->FixedRows());
    }
    [[nodiscard]] int columnCount() const override {
        return std::max(0, Grid()->ColCount() - Grid()->FixedCols());
    }
    [[nodiscard]] QString columnDescription(int column) const override {
        const int col = column + Grid()->FixedCols();
        if (column < 0 || col >= Grid()->ColCount()) return {};
        return Dekodiere(Grid()->SpaltenTitel(col), Grid()->Zeichensatz());
    }
    [[nodiscard]] QString rowDescription(int row) const override {
        const int r = row + Grid()->FixedRows();
        // The first column serves as the row's name, so without fixed columns there is none.
        if (row < 0 || r >= Grid()->RowCount() || Grid()->FixedCols() == 0) return {};
        return Dekodiere(Grid()->CellText(0, r), Grid()->Zeichensatz()).trimmed();
    }

    // The selection is one rectangle; it lists its cells only while they are few.
    [[nodiscard]] int selectedCellCount() const override {
        const TGridRect s = Auswahl();
        // The rectangle includes both its edges: columns 2 to 4 and rows 5 to 8 are 3 times 4, 12
        // cells. Edges in reverse order mean nothing is selected.
        if (s.Right < s.Left || s.Bottom < s.Top) return 0;
        const qint64 n = static_cast<qint64>(s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
        return static_cast<int>(std::min<qint64>(n, INT_MAX));
    }
    [[nodiscard]] QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> zellen;
        const TGridRect s = Auswahl();
        // Beyond the limit only the current cell is returned, as Zelle() would otherwise make and
        // register an object for each selected cell.
        if (selectedCellCount() > kMaxAufgezaehlt) return {Zelle(Grid()->Col(), Grid()->Row())};
        for (int row = s.Top; row <= s.Bottom; ++row)
            for (int col = s.Left; col <= s.Right; ++col) zellen.append(Zelle(col, row));
        return zellen;
    }
    [[nodiscard]] int selectedColumnCount() const override { return selectedColumns().size(); }
    [[nodiscard]] int selectedRowCount() const override { return selectedRows().size(); }
    [[nodiscard]] QList<int> selectedColumns() const override {
        QList<int> spalten;
        const TGridRect s = Auswahl();
        // A column counts as selected only if the selection runs from the first data row to the
        // last. With one fixed column, grid columns 3 and 4 selected in full give 2 and 3.
        if (s.Top == Grid()->FixedRows() && s.Bottom == Grid()->RowCount() - 1)
            for (int col = s.Left; col <= s.Right && spalten.size() < kMaxAufgezaehlt; ++col)
                spalten.append(col - Grid()->FixedCols());
        return spalten;
    }
    [[nodiscard]] QList<int> selectedRows() const override {
        QList<int> zeilen;
        const TGridRect s = Auswahl();
        if (s.Left == Grid()->FixedCols() && s.Right == Grid()->ColCount() - 1)
            for (int row = s.Top; row <= s.Bottom && zeilen.size() < kMaxAufgezaehlt; ++row)
                zeilen.append(row - Grid()->FixedRows());
        return zeilen;
    }
    [[nodiscard]] bool isColumnSelected(int column) const override {
        return selectedColumns().contains(column);
    }
    // Compares with the rectangle rather than searching selectedRows(), whose list stops at
    // kMaxAufgezaehlt: with 50,000 rows selected in full, row 20,000 is still answered correctly.
    [[nodiscard]] bool isRowSelected(int row) const override {
        const TGridRect s = Auswahl();
        const int r = row + Grid()->FixedRows();
        return s.Left == Grid()->FixedCols() && s.Right == Grid()->ColCount() - 1 && r >= s.Top &&
               r <= s.Bottom;
    }
    // The grid's selection is made by the cursor only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent*) override { Vergessen(); }

  private:
    // Bounds the lists of selected cells, columns and rows; the counts of columns and rows come
    // from those lists and stop here too, while selectedCellCount() does not.
    static constexpr int kMaxAufgezaehlt = 10000;

    [[nodiscard]] TGridRect Auswahl() const {
        const TTextGrid* g = Grid();
        // A grid with nothing but titles has no data to select. The reversed rectangle makes the
        // count zero and lets the loops over it run not even once.
        if (g->ColCount() <= g->FixedCols() || g->RowCount() <= g->FixedRows())
            return {0, 0, -1, -1};
        return g->Selection();
    }

    // Mutable because const queries fill it on demand. It holds ids, not pointers, as the cells
    // belong to Qt.
    mutable std::unordered_map<quint64, QAccessible::Id> zellen_;

  public:
    // The current cell and its text as last told.
    TGridCoord gesagtBei{-1, -1};
    QString gesagt;
};

QList<QAccessibleInterface*> TGridZelle::columnHeaderCells() const {
    if (!isValid() || grid_->FixedRows() == 0 || row_ < grid_->FixedRows()) return {};
    // The cast holds because the interface Qt keeps for a grid is the one made by Fabrik. Only the
    // first title row is named as header, and a title has no header itself.
    auto* tabelle = static_cast<TGridTabelle*>(parent());
    return {tabelle->Zelle(col_, 0)};
}

QList<QAccessibleInterface*> TGridZelle::rowHeaderCells() const {
    if (!isValid() || grid_->FixedCols() == 0 || col_ < grid_->FixedCols()) return {};
    auto* tabelle = static_cast<TGridTabelle*>(parent());
    return {tabelle->Zelle(0, row_)};
}

// Null for an object that is no grid lets Qt go on to its other factories. The cast goes by the
// object, not by the class name, so classes derived from the grid get a table too.
QAccessibleInterface* Fabrik(const QString&, QObject* object) {
    auto* grid = qobject_cast<TTextGrid*>(object);
    return grid ? new TGridTabelle(grid) : nullptr;
}

TZugangsMelder melder_ = nullptr;

// The events live on the caller's stack, so a receiver must be done with the pointer when it
// returns.
void Melde(QAccessibleEvent& ereignis) {
    if (melder_) {
        melder_(&ereignis);
    } else {
        QAccessible::updateAccessibility(&ereignis);
    }
}

// The grid's table, where one was asked for.
TGridTabelle* Tabelle(TTextGrid& grid) {
    // Has to come before the query below, which would itself make a table through Fabrik and so
    // switch reporting on for a grid nobody asked about.
    if (!Gefragt().count(&grid)) return nullptr;
    return static_cast<TGridTabelle*>(
        QAccessible::queryAccessibleInterface(&grid)->tableInterface());
}

}  // namespace

void SetZugangsMelder(TZugangsMelder melder) { melder_ = melder; }

void InstalliereGridZugang() {
    // The initializer of a local static runs at the first call only, so the function may be called
    // for each grid made.
    static const bool installiert = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)installiert;
}

void MeldeAktuelleZelle(TTextGrid& grid) {
    TGridTabelle* tabelle = Tabelle(grid);
    if (!tabelle) return;
    QAccessibleInterface* zelle = tabelle->Zelle(grid.Col(), grid.Row());
    if (!zelle) return;
    // Place and text are noted before the events go out, so that MeldeInhaltGeaendert() does not
    // tell the same text a second time. The focus event is sent only if the grid has the keyboard
    // focus, the selection event in either case.
    tabelle->gesagtBei = {grid.Col(), grid.Row()};
    tabelle->gesagt = zelle->text(QAccessible::Name);
    if (grid.hasFocus()) {
        QAccessibleEvent fokus(zelle, QAccessible::Focus);
        Melde(fokus);
    }
    QAccessibleEvent auswahl(zelle, QAccessible::Selection);
    Melde(auswahl);
}

// The place and text last told stay as they are; the current cell is told again only through one
// of the other two functions.
void MeldeZellenGeaendert(TTextGrid& grid) {
    TGridTabelle* tabelle = Tabelle(grid);
    if (!tabelle) return;
    // Qt hands the change to the table only while a client listens.
    tabelle->Vergessen();
    QAccessibleTableModelChangeEvent neu(&grid, QAccessibleTableModelChangeEvent::ModelReset);
    Melde(neu);
}

void MeldeInhaltGeaendert(TTextGrid& grid) {
    TGridTabelle* tabelle = Tabelle(grid);
    if (!tabelle) return;
    QAccessibleInterface* zelle = tabelle->Zelle(grid.Col(), grid.Row());
    if (!zelle) return;
    // A cell the cursor moved to is told as the cursor's move.
    if (tabelle->gesagtBei.X != grid.Col() || tabelle->gesagtBei.Y != grid.Row()) return;
    const QString text = zelle->text(QAccessible::Name);
    // Compares the trimmed name, so a change in padding alone is not told: after "12", a cell
    // showing " 12" stays silent, while "13" sends both events below. Before the first reported
    // move gesagtBei is -1, -1 and nothing gets this far.
    if (text == tabelle->gesagt) return;
    tabelle->gesagt = text;
    QAccessibleEvent name(zelle, QAccessible::NameChanged);
    Melde(name);
    QAccessibleValueChangeEvent wert(zelle, text);
    Melde(wert);
}
