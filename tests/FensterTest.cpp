#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "Orv_grid.h"
#include "TTreeView.h"
#include "Talvo_Fenster.h"
#include "TestFiles.h"

namespace {

// Five entities: one field of length 5 with one value line; fields of length 3, 0 and 4 with a
// full, a short and a blank-filled line; one without value lines; one without fields; one with
// fields after it.
const std::string kDatei =
    "DH00001100800105052\r\nVN000011ABCDEXYZ\r\nZN\r\n"
    "DH000022008002010300080020300000800204040\r\n"
    "VN000022A B C D \r\nVN000022XY\r\nVN000022ZZZ Q\r\nZN\r\n"
    "DH00003300800301020\r\nZN\r\n"
    "DH000044\r\nVN000044abc\r\nZN\r\n"
    "DH00005500800501080\r\nVN00005512345678\r\nZN\r\n";

struct TZelle {
    std::string text;
    THAusrichtung ausrichtung;
};

class FensterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fenster = std::make_unique<TTalvoBetrachter>(PosixFileLayer());
        fenster->SetTitel(scratch.Write("f.ads", kDatei));
        fenster->resize(900, 600);
        fenster->show();
        fenster->LadeDatei();
        grid = fenster->AnzeigeGrid();
        tree = fenster->Felder();
    }
    void TearDown() override {
        fenster.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }
    // What the window's text handler answers for a cell, starting from the
    // grid's own alignment and indent as the grid does.
    TZelle Zelle(int col, int row) const {
        TZelle z{"", grid->Ausrichtung()};
        int d = grid->DeltaX();
        grid->OnGetText()(col, row, z.text, z.ausrichtung, d);
        EXPECT_EQ(d, 5);
        return z;
    }
    void Waehle(int entity, int field = -1) {
        const QModelIndex e = tree->model()->index(entity, 0);
        tree->setCurrentIndex(field < 0 ? e : tree->model()->index(field, 0, e));
    }
    [[nodiscard]] int Unterstriche(int n) const { return grid->TextWidth("_") * n + 10; }

    TScratch scratch;
    std::unique_ptr<TTalvoBetrachter> fenster;
    TTextGrid* grid = nullptr;
    TTreeView* tree = nullptr;
};

TEST_F(FensterTest, OneFieldOneLine) {
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 2);
    const TZelle titel = Zelle(1, 0);
    EXPECT_EQ(titel.text, "800105");
    EXPECT_EQ(titel.ausrichtung, hCenter);
    const TZelle nummer = Zelle(0, 1);
    EXPECT_EQ(nummer.text, "1");
    EXPECT_EQ(nummer.ausrichtung, hRight);
    EXPECT_EQ(Zelle(0, 0).ausrichtung, hRight);
    EXPECT_EQ(Zelle(0, 0).text, "");
    const TZelle wert = Zelle(1, 1);
    EXPECT_EQ(wert.text, "ABCDE");
    EXPECT_EQ(wert.ausrichtung, hLeft);
    EXPECT_EQ(grid->ColWidths(1), Unterstriche(7));
    EXPECT_EQ(grid->ColWidths(0), 40);
}

TEST_F(FensterTest, FieldsOfLengthZeroAndShortLines) {
    Waehle(1);
    ASSERT_EQ(grid->ColCount(), 4);
    ASSERT_EQ(grid->RowCount(), 4);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(grid->ColWidths(c), Unterstriche(7)) << c;
    const std::vector<std::vector<std::string>> expected = {
        {"A B", "", " C D"},  // untrimmed
        {"XY", "", ""},       // the line ends inside the first field, before the third
        {"ZZZ", "", " Q"},
    };
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(Zelle(c, r).text, expected[r - 1][c - 1]) << c << "," << r;
}

TEST_F(FensterTest, UnderscoreModeChangesValuesOnly) {
    Waehle(1);
    fenster->SetUnterstrich(true);
    EXPECT_EQ(Zelle(1, 1).text, "A_B");
    EXPECT_EQ(Zelle(3, 1).text, "_C_D");
    EXPECT_EQ(Zelle(2, 0).text, "800203");
    EXPECT_EQ(Zelle(0, 2).text, "2");
    fenster->SetUnterstrich(false);
    EXPECT_EQ(Zelle(3, 1).text, " C D");
}

TEST_F(FensterTest, EntityWithoutValueLines) {
    Waehle(2);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Zelle(0, 1).text, "1");
    EXPECT_EQ(Zelle(1, 1).text, "");
    EXPECT_EQ(Zelle(1, 0).text, "800301");
}

TEST_F(FensterTest, FieldNodeSelection) {
    Waehle(1);
    grid->SetRow(3);
    grid->SetCol(2);
    Waehle(1, 2);  // a field of the entity shown: nothing changes
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(grid->Row(), 3);
    Waehle(0, 0);  // a field of another entity shows that entity, from row 1
    EXPECT_EQ(fenster->AktEntitaet(), 0);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
}

// After an entity without fields, column 0 is fixed again for the next entity
// with fields: the row numbers neither scroll away nor get selected.
TEST_F(FensterTest, EntityWithoutFieldsThenOneWithFields) {
    Waehle(3);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Zelle(0, 1).text, "1");
    Waehle(4);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->ColWidths(1), Unterstriche(9));
    EXPECT_EQ(Zelle(1, 1).text, "12345678");
    grid->SetCol(0);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(FensterTest, CopySelectionToClipboard) {
    Waehle(1);
    grid->setFocus();
    grid->SetCol(1);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A B\t\t C D\nXY\t\t\n");
    // Where column 0 is no fixed column, row numbers are copied with the rest.
    Waehle(3);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\n");
}

TEST_F(FensterTest, UmlautsAreShownFromWindows1252) {
    TScratch s;
    TTalvoBetrachter f(PosixFileLayer());
    f.SetTitel(s.Write("u.ads", "DH00001100800105052\r\nVN000011M\xf6hre\r\n"));
    f.LadeDatei();
    f.AnzeigeGrid()->SetCol(1);
    EXPECT_EQ(f.AnzeigeGrid()->SelectionText(), QString::fromUtf8("Möhre\n"));
}

TEST_F(FensterTest, FileWithoutDefinitions) {
    TScratch s;
    TTalvoBetrachter f(PosixFileLayer());
    f.SetTitel(s.Write("leer.ads", "VN000011ABC\r\n"));
    f.LadeDatei();
    EXPECT_EQ(f.Felder()->model()->rowCount(), 0);
    EXPECT_EQ(f.AktEntitaet(), -1);
    EXPECT_EQ(f.AnzeigeGrid()->ColCount(), 2);
    EXPECT_EQ(f.AnzeigeGrid()->RowCount(), 2);
}

}  // namespace
