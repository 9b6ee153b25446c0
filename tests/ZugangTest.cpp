// What assistive technology sees of the viewer, through Qt's accessibility
// API: the grid as a table with headers, its current cell, and the events
// that tell a screen reader of a move or of new content.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "FensterHilfe.h"
#include "Orv_grid.h"
#include "Orv_gridZugang.h"
#include "Talvo_Dialoge.h"
#include "Talvo_PruefAnsicht.h"

namespace {

// Collects what the grid tells assistive technology, while alive. Qt's
// offscreen platform has no bridge to switch on, and without one Qt passes
// nothing on, not even to an update handler.
class TZugangsLauscher {
  public:
    TZugangsLauscher() {
        ereignisse_ = &ereignisse;
        SetZugangsMelder([](QAccessibleEvent* e) {
            QAccessibleInterface* iface = e->accessibleInterface();
            ereignisse_->push_back(
                {e->type(), iface ? iface->text(QAccessible::Name) : QString(),
                 iface && iface->tableCellInterface() ? iface->tableCellInterface()->rowIndex()
                                                      : -2,
                 iface && iface->tableCellInterface() ? iface->tableCellInterface()->columnIndex()
                                                      : -2});
        });
    }
    ~TZugangsLauscher() { SetZugangsMelder(nullptr); }
    struct TEreignis {
        QAccessible::Event typ;
        QString name;
        int zeile, spalte;
    };
    [[nodiscard]] int Anzahl(QAccessible::Event typ) const {
        int n = 0;
        for (const TEreignis& e : ereignisse) n += e.typ == typ;
        return n;
    }
    [[nodiscard]] const TEreignis* Letztes(QAccessible::Event typ) const {
        for (auto it = ereignisse.rbegin(); it != ereignisse.rend(); ++it)
            if (it->typ == typ) return &*it;
        return nullptr;
    }
    std::vector<TEreignis> ereignisse;

  private:
    static inline std::vector<TEreignis>* ereignisse_ = nullptr;
};

// A grid of 3 fields and 4 value lines, with titles and row numbers; a cell
// shows "r<row>c<col>" padded to 6 places, or what wert holds.
class ZugangGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.SetColCount(4);
        grid.SetRowCount(5);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetOptions(grid.Options() | goRangeSelect);
        grid.SetTitelStrings({"", "Tier;Nummer", "Geb\xe4rt", "Rasse"});
        grid.SetTitelZeilen(2);
        grid.SetOnGetText([this](int col, int row, std::string& value, THAusrichtung&, int&) {
            if (row == 0) return;
            if (col == 0) {
                value = std::to_string(row * 10);
            } else if (!wert.empty() && col == 1 && row == 1) {
                value = wert;
            } else {
                value = "r" + std::to_string(row) + "c" + std::to_string(col) + "  ";
            }
        });
        grid.setAccessibleName(QStringLiteral("Werte"));
        grid.resize(400, 200);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }
    [[nodiscard]] QAccessibleInterface* Tabelle() {
        return QAccessible::queryAccessibleInterface(&grid);
    }

    std::string wert;
    TTextGrid grid;
};

TEST_F(ZugangGrid, IsATableWithHeadersAndCellsAsShown) {
    QAccessibleInterface* tabelle = Tabelle();
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(tabelle->role(), QAccessible::Table);
    EXPECT_EQ(tabelle->text(QAccessible::Name), QStringLiteral("Werte"));
    QAccessibleTableInterface* t = tabelle->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->columnCount(), 3);
    // Titles of several lines are one line; Windows-1252 is decoded.
    EXPECT_EQ(t->columnDescription(0), QStringLiteral("Tier Nummer"));
    EXPECT_EQ(t->columnDescription(1), QStringLiteral("Gebärt"));
    EXPECT_EQ(t->rowDescription(2), QStringLiteral("30"));

    struct TFall {
        int zeile, spalte;
        QString name, wert, spaltenKopf, zeilenKopf;
    };
    const TFall faelle[] = {
        {0, 0, "r1c1", "r1c1  ", "Tier Nummer", "10"},
        {3, 2, "r4c3", "r4c3  ", "Rasse", "40"},
        {1, 1, "r2c2", "r2c2  ", "Gebärt", "20"},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        QAccessibleInterface* zelle = t->cellAt(f.zeile, f.spalte);
        ASSERT_NE(zelle, nullptr);
        EXPECT_EQ(zelle->role(), QAccessible::Cell);
        EXPECT_EQ(zelle->parent(), tabelle);
        EXPECT_EQ(zelle->text(QAccessible::Name), f.name);
        EXPECT_EQ(zelle->text(QAccessible::Value), f.wert);
        QAccessibleTableCellInterface* c = zelle->tableCellInterface();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->rowIndex(), f.zeile);
        EXPECT_EQ(c->columnIndex(), f.spalte);
        ASSERT_EQ(c->columnHeaderCells().size(), 1);
        EXPECT_EQ(c->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(c->columnHeaderCells()[0]->text(QAccessible::Name), f.spaltenKopf);
        ASSERT_EQ(c->rowHeaderCells().size(), 1);
        EXPECT_EQ(c->rowHeaderCells()[0]->role(), QAccessible::RowHeader);
        EXPECT_EQ(c->rowHeaderCells()[0]->text(QAccessible::Name), f.zeilenKopf);
        // The same cell each time it is asked for, and found among the children.
        EXPECT_EQ(t->cellAt(f.zeile, f.spalte), zelle);
        EXPECT_EQ(tabelle->child(tabelle->indexOfChild(zelle)), zelle);
        // Where it is on the screen leads back to it.
        const QRect r = zelle->rect();
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(tabelle->childAt(r.center().x(), r.center().y()), zelle);
    }
    EXPECT_EQ(t->cellAt(4, 0), nullptr);
    EXPECT_EQ(t->cellAt(0, 3), nullptr);
}

TEST_F(ZugangGrid, CurrentCellIsFocusedAndSelectionIsTold) {
    grid.setFocus();
    QAccessibleTableInterface* t = Tabelle()->tableInterface();
    grid.SetCol(2);
    grid.SetRow(3);
    QAccessibleInterface* fokus = Tabelle()->focusChild();
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus, t->cellAt(2, 1));
    EXPECT_TRUE(fokus->state().focused);
    EXPECT_TRUE(fokus->state().selected);
    EXPECT_FALSE(t->cellAt(0, 0)->state().focused);
    EXPECT_FALSE(t->cellAt(0, 0)->state().selected);
    EXPECT_EQ(t->selectedCellCount(), 1);

    // Shift+Down and Shift+Right: a rectangle of four cells.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(t->selectedCellCount(), 4);
    EXPECT_TRUE(t->cellAt(3, 2)->tableCellInterface()->isSelected());
    EXPECT_FALSE(t->cellAt(3, 0)->tableCellInterface()->isSelected());
    // Whole rows selected are told as rows.
    grid.SelectAll();
    EXPECT_EQ(t->selectedRows(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(t->selectedColumns(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(t->isRowSelected(3));
}

TEST_F(ZugangGrid, MovesAndNewContentAreTold) {
    grid.setFocus();
    ASSERT_NE(Tabelle(), nullptr);  // as a client asks first
    TZugangsLauscher lauscher;
    QTest::keyClick(&grid, Qt::Key_Down);
    const auto* fokus = lauscher.Letztes(QAccessible::Focus);
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->name, QStringLiteral("r2c1"));
    EXPECT_EQ(fokus->zeile, 1);
    EXPECT_EQ(fokus->spalte, 0);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(lauscher.Letztes(QAccessible::Focus)->name, QStringLiteral("r2c2"));
    EXPECT_EQ(lauscher.Anzahl(QAccessible::NameChanged), 0);  // a move is no new content

    // The current cell's text changes: told once, not again while it stays.
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Left);
    wert = "neu";
    grid.Invalidate();
    grid.Invalidate();
    ASSERT_EQ(lauscher.Anzahl(QAccessible::NameChanged), 1);
    EXPECT_EQ(lauscher.Letztes(QAccessible::NameChanged)->name, QStringLiteral("neu"));
    EXPECT_EQ(lauscher.Anzahl(QAccessible::ValueChanged), 1);

    // More rows: the table is told to be read anew, and the cells asked for
    // before are made again.
    QAccessibleInterface* vorher = Tabelle()->tableInterface()->cellAt(0, 0);
    const QAccessible::Id id = QAccessible::uniqueId(vorher);
    grid.SetRowCount(9);
    EXPECT_GE(lauscher.Anzahl(QAccessible::TableModelChanged), 1);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(Tabelle()->tableInterface()->rowCount(), 8);
    EXPECT_EQ(Tabelle()->tableInterface()->cellAt(7, 2)->text(QAccessible::Name),
              QStringLiteral("r8c3"));
}

TEST_F(ZugangGrid, FocusOnTheGridTellsTheCurrentCellAfterIt) {
    ASSERT_NE(Tabelle(), nullptr);
    TZugangsLauscher lauscher;
    grid.clearFocus();
    grid.setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(lauscher.ereignisse.empty());
    const auto* fokus = lauscher.Letztes(QAccessible::Focus);
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->name, QStringLiteral("r1c1"));
}

// The controls a user reaches in a window, and what a screen reader names
// them; "" where it names one with nothing.
std::vector<std::string> Unbenannt(QWidget& fenster) {
    std::vector<std::string> ohne;
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&fenster) || w->focusPolicy() == Qt::NoFocus) continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QAbstractScrollArea") &&
            w->objectName() == QLatin1String("qt_scrollarea_viewport"))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            ohne.push_back((QString::fromLatin1(w->metaObject()->className()) + u' ' +
                            (iface ? iface->text(QAccessible::Description) : QString()))
                               .toStdString());
    }
    return ohne;
}

using ZugangFenster = TFensterTest;

TEST_F(ZugangFenster, EveryControlOfTheWindowHasAName) {
    Oeffne(
        "DH000011008001050500080010605000\r\n"
        "VN000011Apfel12345\r\n"
        "VF000011Birne\r\n");
    ASSERT_TRUE(fenster->Pruefen());
    ASSERT_TRUE(Fertig(*fenster));
    fenster->ZeigeSuche();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fenster->PruefAnsicht()->isVisible());
    EXPECT_EQ(Unbenannt(*fenster), std::vector<std::string>());
    // The grid is the entity's values; the tree, the report and the find bar say what they are.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(grid)->text(QAccessible::Name).isEmpty());
}

TEST(ZugangDialoge, EveryControlOfTheDialogsHasAName) {
    TFilterDialog filter({QStringLiteral("800105"), QStringLiteral("800106")}, 0, QString(),
                         {QStringLiteral("800105 = x")}, true);
    EXPECT_EQ(Unbenannt(filter), std::vector<std::string>());
    TGeheZuDialog gehe(100, 3);
    EXPECT_EQ(Unbenannt(gehe), std::vector<std::string>());
}

}  // namespace
