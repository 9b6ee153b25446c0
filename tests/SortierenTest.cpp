// The viewer window sorting by a column, with a filter, and finding and going
// to lines through the whole file.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "AdisBlock.h"
#include "FensterHilfe.h"
#include "Talvo_Lexikon.h"
#include "Talvo_SuchLeiste.h"

namespace {

// Entity 000011: a number of 4 with 1 decimal, a name of 5; then entity 000022.
//   value line 1 (file line 2): " 125" "Kiwi "
//   value line 2 (3):           "-003" "Apfel"
//   value line 3 (4):           "????" "Birne"
//   value line 4 (5):           "0040" "Apfel"
const std::string kDatei =
    "DH0000110080010104100800102050\r\n"
    "VN000011 125Kiwi \r\n"
    "VN000011-003Apfel\r\n"
    "VN000011????Birne\r\n"
    "VN0000110040Apfel\r\n"
    "ZN\r\n"
    "DH00002200800201050\r\n"  // file line 7
    "VN000022Mango\r\n"        // 8
    "CN000022 Kommentar\r\n"   // 9
    "VN000022Feige\r\n"        // 10
    "ZN\r\n";

class SortierenTest : public TFensterTest {
  protected:
    void SetUp() override { Oeffne(kDatei); }
    // The value lines (from 1) the grid's rows show, as their row headers say.
    [[nodiscard]] std::vector<std::size_t> Nummern() const {
        std::vector<std::size_t> n;
        for (std::size_t r = 0; r < fenster->Sicht().Zeilen(); ++r)
            n.push_back(fenster->Sicht().Wertzeile(r) + 1);
        return n;
    }
    void Sortiert(std::size_t feld, TSortWahl wahl) {
        ASSERT_TRUE(fenster->Sortiere(feld, wahl));
        ASSERT_TRUE(Fertig(*fenster));
    }
};

TEST_F(SortierenTest, ClicksOnATitleCycleAndAFilterKeepsTheOrder) {
    // A click on the first column's title: rising, "?" last.
    const QPoint titel(static_cast<int>(grid->Layout().ColX(1)) + 3, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, titel);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{2, 4, 1, 3}));
    EXPECT_TRUE(fenster->Ort().join(u' ').contains(QStringLiteral("Sortiert nach 800101")));
    // The filter keeps the sort's order.
    ASSERT_EQ(fenster->FilterNach(1, TFilterVergleich::IstNicht, QStringLiteral("kiwi")),
              QString());
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{2, 4, 3}));
    // The second click: falling, with the filter; "?" stays last.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, titel);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{4, 2, 3}));
    // Going to a value line finds its sorted row.
    EXPECT_EQ(fenster->GeheZu(2, false), QString());
    EXPECT_EQ(grid->Row(), 2);
    // The third: file order, the filter still there.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, titel);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{2, 3, 4}));
    EXPECT_TRUE(fenster->Gefiltert());
    // By the text, with the key, rising.
    grid->SetCol(2);
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{2, 4, 3}));
}

TEST_F(SortierenTest, ARangeFilterOnNumbersAndWrongInputSaysWhy) {
    EXPECT_EQ(fenster->FilterNach(0, TFilterVergleich::Bereich, QStringLiteral("-1"),
                                  QStringLiteral("12,5")),
              QString());
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_FALSE(
        fenster->FilterNach(0, TFilterVergleich::Bereich, QStringLiteral("abc")).isEmpty());
    EXPECT_FALSE(fenster->FilterNach(0, TFilterVergleich::Befunde, {}).isEmpty());
}

TEST_F(SortierenTest, FindShowsTheEntityOfAHitAndOnlyThisEntityStaysHome) {
    TSuchLeiste* leiste = fenster->SuchLeiste();
    fenster->ZeigeSuche();
    leiste->SetText(QStringLiteral("feige"));
    ASSERT_TRUE(fenster->SucheWeiter(true));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_TRUE(leiste->Gefunden());
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    // "Kiwi" lies around the file's end; with "Nur diese Entität" it is not found.
    leiste->SetText(QStringLiteral("kiwi"));
    leiste->SetNurEntitaet(true);
    ASSERT_TRUE(fenster->SucheWeiter(true));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_FALSE(leiste->Gefunden());
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    leiste->SetNurEntitaet(false);
    ASSERT_TRUE(fenster->SucheWeiter(true));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_TRUE(leiste->Gefunden());
    EXPECT_EQ(fenster->AktEntitaet(), 0);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(SortierenTest, GoToAFileLineOpensTheEntityOrTheFilesLines) {
    EXPECT_EQ(fenster->AktEntitaet(), 0);
    EXPECT_EQ(fenster->GeheZu(10, true), QString());
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_FALSE(fenster->ZeilenAnsicht());
    // The comment line: no grid shows it, the file's lines do.
    EXPECT_EQ(fenster->GeheZu(9, true), QString());
    EXPECT_TRUE(fenster->ZeilenAnsicht());
}

// A dictionary for entity 800005: a code whose codes and meanings order
// differently, a date as YYMMDD by its format and one of type "D" without a
// format (its length says YYMMDD).
std::string Lexikon() {
    return Block("190008", {{"190003", 6}, {"190004", 10}, {"190005", 20}, {"190056", 3}},
                 {{"800005", "Kalbung", "", "deu"}}) +
           Block("190003",
                 {{"190006", 8},
                  {"190010", 2},
                  {"190011", 2},
                  {"190012", 1},
                  {"190013", 8},
                  {"190017", 1},
                  {"190018", 3}},
                 {{"00800107", "AN", "02", "0", "", "J", "017"},
                  {"00800106", "N", "06", "0", "YYMMDD", "N", ""},
                  {"00800108", "D", "06", "0", "", "N", ""}}) +
           Block("190011", {{"190018", 3}, {"190021", 2}, {"190056", 3}, {"190057", 20}},
                 {{"017", "A1", "deu", "Zucht"},
                  {"017", "B2", "deu", "Abgang"},
                  {"017", "C3", "deu", "Mast"}});
}

// Code, date by format, date by type; as numbers the dates would order
// 000101 < 240131 < 991231, as text the codes A1 < B2 < C3.
//   value line 1: "A1" 991231 (1999-12-31) 240131 (2024-01-31)
//   value line 2: "C3" 240131 (2024-01-31) 000101 (2000-01-01)
//   value line 3: "B2" 000101 (2000-01-01) 991231 (1999-12-31)
//   value line 4: "??" "??????"            "||||||"
const std::string kKalbungen =
    "DH800005008001070200080010606000800108060\r\n"
    "VN800005A1991231240131\r\n"
    "VN800005C3240131000101\r\n"
    "VN800005B2000101991231\r\n"
    "VN800005????????||||||\r\n"
    "ZN\r\n";

class SortierenLexikonTest : public SortierenTest {
  protected:
    void SetUp() override {
        Oeffne(kKalbungen, PosixFileLayer(), "k.ads");
        fenster->SetLexikon(std::make_shared<const TLexikon>(scratch.Write("lex.ads", Lexikon()),
                                                             PosixFileLayer()));
        fenster->SetAufbereitet(true);
    }
};

TEST_F(SortierenLexikonTest, CodesByTheirMeaningAndDatesOfSixDigitsAsDates) {
    const struct {
        const char* name;
        std::size_t feld;
        TSortWahl wahl;
        std::vector<std::size_t> nummern;
    } faelle[] = {
        // Abgang (B2) < Mast (C3) < Zucht (A1); "??" last
        {"Code nach Bedeutung", 0, TSortWahl::Auf, {3, 2, 1, 4}},
        {"Code nach Bedeutung absteigend", 0, TSortWahl::Ab, {1, 2, 3, 4}},
        // 1999-12-31 < 2000-01-01 < 2024-01-31
        {"YYMMDD nach dem Format", 1, TSortWahl::Auf, {1, 3, 2, 4}},
        {"YYMMDD nach dem Format absteigend", 1, TSortWahl::Ab, {2, 3, 1, 4}},
        {"Typ D, sechs Stellen", 2, TSortWahl::Auf, {3, 2, 1, 4}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Sortiert(f.feld, f.wahl);
        EXPECT_EQ(Nummern(), f.nummern);
    }
    Sortiert(0, TSortWahl::Auf);
    EXPECT_TRUE(fenster->Ort().join(u' ').contains(QStringLiteral("Codes nach Bedeutung")));
    // Values as they are: the codes by code.
    fenster->SetAufbereitet(false);
    Sortiert(0, TSortWahl::Auf);
    EXPECT_EQ(Nummern(), (std::vector<std::size_t>{1, 3, 2, 4}));
}

}  // namespace
