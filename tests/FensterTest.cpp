#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "FensterHilfe.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Lexikon.h"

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

class FensterTest : public TFensterTest {
  protected:
    void SetUp() override {
        Oeffne(kDatei);
        tree = fenster->Felder();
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

// An entity without value lines shows its titles and no row: nothing stands
// highlighted where the status bar says 0 lines.
TEST_F(FensterTest, EntityWithoutValueLinesShowsNoRow) {
    Waehle(2);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(Zelle(0, 1).text, "");
    EXPECT_EQ(Zelle(1, 0).text, "800301");
    EXPECT_TRUE(fenster->Ort().contains("0 Zeilen"));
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

// Copies and the grid decode by the file's character set, found while it is read.
TEST_F(FensterTest, CharacterSetOfTheFileDecidesWhatIsShownAndCopied) {
    const struct {
        const char* name;
        std::string inhalt;
        const char* ort;
    } faelle[] = {
        {"cp1252", "DH00001100800105052\r\nVN000011M\xf6hre\r\n", "Windows-1252"},
        {"utf8", "DH00001100800105062\r\nVN000011M\xc3\xb6hre\r\n", "UTF-8"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Oeffne(f.inhalt, PosixFileLayer(), std::string(f.name) + ".ads");
        grid->SetCol(1);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Möhre\n"));
        EXPECT_TRUE(fenster->Ort().contains(f.ort));
    }
    // Chosen by hand, UTF-8 bytes read as Windows-1252 show as they are.
    fenster->SetZeichensatzWahl(TZeichensatz::Cp1252);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("MÃ¶hre\n"));
}

TEST_F(FensterTest, FileWithoutDefinitions) {
    Oeffne("VN000011ABC\r\n", PosixFileLayer(), "leer.ads");
    EXPECT_EQ(fenster->Felder()->model()->rowCount(), 0);
    EXPECT_EQ(fenster->AktEntitaet(), -1);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 2);
}

// The tree model keeps Qt's rules for item models while entities come in,
// while names come and go, and when the file is read again.
TEST_F(FensterTest, TreeModelKeepsTheRulesOfItemModels) {
    QAbstractItemModelTester tester(fenster->Baum(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::string viele;
    for (int e = 0; e < 300; ++e)
        viele += "DH" + std::to_string(100000 + e) + "00800105052\r\nVN" +
                 std::to_string(100000 + e) + "ABCDE\r\nZN\r\n";
    files.emplace(512);  // small blocks: the tree grows many times
    Oeffne(viele, *files, "viele.ads");
    QAbstractItemModelTester neu(fenster->Baum(),
                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
    tree = fenster->Felder();
    tree->expandAll();
    EXPECT_EQ(tree->model()->rowCount(), 300);
    fenster->SetLexikon(std::make_shared<const TLexikon>());
    fenster->SetLexikon(nullptr);
    fenster->NeuLaden();
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(tree->model()->rowCount(), 300);
}

}  // namespace
