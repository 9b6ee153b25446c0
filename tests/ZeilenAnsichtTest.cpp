// The view of the file's lines in the viewer window: every line with its
// number and kind, go to a line and find in them; a file without an entity.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "FensterHilfe.h"
#include "Talvo_Baum.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_ZeilenAnsicht.h"

namespace {

const std::string kDatei =
    "DH00001100800101030\r\n"  // 1
    "VN000011abc\r\n"          // 2
    "CN ein Kommentar\r\n"     // 3
    "RN000011\r\n"             // 4
    "ZN\r\n"                   // 5
    "VN000011Nach Z\r\n"       // 6
    "DH00001100800101030\r\n"  // 7: 000011 once more
    "VN000011def\r\n"          // 8
    "ZN\r\n";                  // 9

class ZeilenAnsichtTest : public TFensterTest {
  protected:
    void SetUp() override { Oeffne(kDatei); }
    // Shows the lines and waits until they are counted.
    TZeilenAnsicht& Zeilen() {
        fenster->SetZeilenAnsicht(true);
        TZeilenAnsicht* z = fenster->ZeilenGrid();
        EXPECT_TRUE(QTest::qWaitFor([z] { return z->Gezaehlt(); }, 20000));
        QCoreApplication::processEvents();
        return *z;
    }
};

TEST_F(ZeilenAnsichtTest, EveryLineWithItsNumberAndKind) {
    TZeilenAnsicht& z = Zeilen();
    EXPECT_TRUE(z.isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(z.Zeilen(), 9u);
    EXPECT_EQ(z.RowCount(), 10);
    const struct {
        int zeile;
        const char* art;
        const char* text;
    } faelle[] = {
        {1, "Definition", "DH00001100800101030"},
        {3, "Kommentar", "CN ein Kommentar"},
        {4, "Anfrage", "RN000011"},
        {5, "Ende", "ZN"},
        {6, "Wert", "VN000011Nach Z"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(z.CellText(0, f.zeile), std::to_string(f.zeile));
        EXPECT_EQ(z.CellText(1, f.zeile), f.art);
        EXPECT_EQ(z.CellText(2, f.zeile), f.text);
    }
    // Blanks show as the grid shows them.
    fenster->SetUnterstrich(true);
    EXPECT_EQ(z.CellText(2, 3), "CN_ein_Kommentar");
    fenster->SetUnterstrich(false);
    // Back to the grid, which shows what it showed.
    fenster->SetZeilenAnsicht(false);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(z.isVisible());
}

TEST_F(ZeilenAnsichtTest, GoToALineOfTheFileAndFindInTheLines) {
    TZeilenAnsicht& z = Zeilen();
    EXPECT_EQ(fenster->GeheZu(3, false), QString());
    EXPECT_EQ(z.Row(), 3);
    EXPECT_EQ(z.AktZeile(), 3u);
    EXPECT_EQ(fenster->Ort().join(u' '), QStringLiteral("Zeile 3 von 9 der Datei"));
    EXPECT_EQ(fenster->GeheZu(10, true), QStringLiteral("Die Datei hat 9 Zeilen."));
    EXPECT_EQ(z.Row(), 3);

    fenster->ZeigeSuche();
    EXPECT_TRUE(fenster->SuchLeiste()->isVisible());
    fenster->SuchLeiste()->SetText(QStringLiteral("nach z"));
    ASSERT_TRUE(fenster->SucheWeiter(true));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(z.Row(), 6);
    // Backwards from there, around the start to the end.
    fenster->SuchLeiste()->SetText(QStringLiteral("VN000011"));
    ASSERT_TRUE(fenster->SucheWeiter(false));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(z.Row(), 2);
    ASSERT_TRUE(fenster->SucheWeiter(false));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(z.Row(), 8);
    EXPECT_EQ(fenster->SuchLeiste()->Hinweis(),
              QStringLiteral("Anfang erreicht, Suche am Ende fortgesetzt"));
}

TEST_F(ZeilenAnsichtTest, ARepeatedDefinitionIsToldApartInTheTree) {
    TBaumModell* baum = fenster->Baum();
    ASSERT_EQ(baum->rowCount(), 2);
    EXPECT_EQ(baum->EntitaetsKnoten(0).data().toString(), QStringLiteral("000011"));
    EXPECT_EQ(baum->EntitaetsKnoten(1).data().toString(), QStringLiteral("000011 (Zeile 7)"));
}

TEST_F(TFensterTest, AFileWithoutAnEntitySaysWhyInPlaceOfTheGrid) {
    Oeffne("CN nur ein Kommentar\r\nVN000011abc\r\n");
    QLabel* satz = fenster->OhneEntitaet();
    EXPECT_TRUE(satz->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(satz->text().startsWith(fenster->OhneEntitaetText()));
    EXPECT_EQ(fenster->OhneEntitaetText(),
              QString::fromUtf8("Die Datei enthält keine Entität: keine Definitionszeile „DH“."));
    // The lines show what the file holds instead.
    fenster->SetZeilenAnsicht(true);
    EXPECT_FALSE(satz->isVisible());
    TZeilenAnsicht* z = fenster->ZeilenGrid();
    ASSERT_TRUE(QTest::qWaitFor([z] { return z->Gezaehlt(); }, 20000));
    EXPECT_EQ(z->ZeilenText(1), "CN nur ein Kommentar");
    fenster->SetZeilenAnsicht(false);
    EXPECT_TRUE(satz->isVisible());

    // A file with an entity shows its grid.
    Oeffne(kDatei);
    EXPECT_FALSE(fenster->OhneEntitaet()->isVisible());
    EXPECT_TRUE(grid->isVisible());
}

// F3 in the lines while they are still counted waits for the count, says so,
// and finds the line then; Esc stops a waiting search and says so too.
TEST_F(TFensterTest, AFindInTheLinesWhileTheyAreCountedRunsOnceTheyAre) {
    // The count is held at the file layer: its thread reads nothing until let go.
    files.emplace(SIZE_MAX);
    // Static: the layer outlives this body while the window closes.
    static std::atomic<bool> halten;
    halten = false;
    // Let go however the test ends, or the window's close would wait forever.
    struct TLoslassen {
        ~TLoslassen() { halten = false; }
    } loslassen;
    const std::thread::id fensterThread = std::this_thread::get_id();
    files->onReadAt_ = [fensterThread] {
        while (halten && std::this_thread::get_id() != fensterThread)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    Oeffne(kDatei, *files);
    halten = true;
    fenster->SetZeilenAnsicht(true);
    TZeilenAnsicht* z = fenster->ZeilenGrid();
    ASSERT_FALSE(z->Gezaehlt());
    fenster->ZeigeSuche();
    fenster->SuchLeiste()->SetText(QStringLiteral("nach z"));
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);

    ASSERT_TRUE(fenster->SucheWeiter(true));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(
        meldungen[0][0].toString(),
        QString::fromUtf8("Suche wartet, bis die Zeilen der Datei gezählt sind (Esc bricht ab)"));
    EXPECT_TRUE(fenster->Arbeitet(TFensterArbeit::TArt::Entitaet));
    QTest::qWait(50);
    EXPECT_TRUE(fenster->Arbeitet(TFensterArbeit::TArt::Entitaet));

    // Esc: the waiting search ends and says so.
    fenster->Stoppe();
    EXPECT_FALSE(fenster->Arbeitet(TFensterArbeit::TArt::Entitaet));
    EXPECT_EQ(meldungen.last()[0].toString(), QStringLiteral("Suche abgebrochen"));

    ASSERT_TRUE(fenster->SucheWeiter(true));
    halten = false;
    ASSERT_TRUE(QTest::qWaitFor([z] { return z->Gezaehlt(); }, 20000));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(z->Row(), 6);
    EXPECT_TRUE(fenster->SuchLeiste()->Hinweis().isEmpty())
        << fenster->SuchLeiste()->Hinweis().toStdString();
}

}  // namespace
