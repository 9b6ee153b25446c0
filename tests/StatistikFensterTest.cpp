#include <QChartView>
#include <QFile>
#include <QSignalSpy>
#include <QTableWidget>
#include <chrono>
#include <thread>

#include "FensterHilfe.h"
#include "Talvo_StatistikAnsicht.h"
#include "Talvo_StatistikSteuerung.h"

namespace {

// Entity 000011: a number of five characters with two decimals, a text of six.
//   row 0: 1,50 "Apfel"   row 1: -0,25 "Birne"   row 2: "?" "Apfel"
//   row 3: 1,50 "|"       row 4: blank "Kiwi"    row 5: 123,45 "Apfel"
const std::string kDatei =
    "DH00001100800101052000800102060\r\n"
    "VN00001100150Apfel \r\n"
    "VN000011-0025Birne \r\n"
    "VN000011?????Apfel \r\n"
    "VN00001100150||||||\r\n"
    "VN000011     Kiwi  \r\n"
    "VN00001112345Apfel \r\n"
    "ZN\r\n";

class StatistikFensterTest : public TFensterTest {
  protected:
    // Opens the statistics and waits for their window.
    TStatistikDialog* Statistik(int feld) {
        if (!fenster->Feldstatistik(feld)) return nullptr;
        EXPECT_TRUE(Fertig(*fenster));
        return fenster->Statistik()->Dialog();
    }
};

TEST_F(StatistikFensterTest, StatisticsOfAllFieldsAndABarFiltersTheGrid) {
    Oeffne(kDatei);
    TStatistikDialog* dialog = Statistik(-1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    const TEntitaetsStatistik& st = dialog->Statistik();
    ASSERT_EQ(st.Felder.size(), 2u);
    EXPECT_EQ(st.Zeilen, 6u);
    EXPECT_EQ(st.Felder[0].Zahlen, 4u);
    EXPECT_DOUBLE_EQ(st.Felder[0].Minimum, -0.25);
    EXPECT_DOUBLE_EQ(st.Felder[0].Maximum, 123.45);
    EXPECT_EQ(dialog->Tabelle()->rowCount(), 2);
    EXPECT_EQ(dialog->Tabelle()->item(0, 7)->text(), QStringLiteral("-0,25"));  // Minimum

    // The number's distribution: its first class holds -0,25, 1,50 and 1,50.
    dialog->Waehle(0, TStatistikDialog::TBild::Verteilung);
    ASSERT_EQ(dialog->Diagramm().Balken.size(), 20u);
    EXPECT_EQ(dialog->Diagramm().Balken[0].Wert, 3);
    EXPECT_NE(dialog->DiagrammAnsicht()->chart(), nullptr);
    dialog->KlickeBalken(0);
    ASSERT_TRUE(Fertig(*fenster));
    ASSERT_TRUE(fenster->Gefiltert());
    const TEntitaetsSicht& sicht = fenster->Sicht();
    ASSERT_EQ(sicht.Zeilen(), 3u);
    EXPECT_EQ(sicht.Wertzeile(0), 0u);
    EXPECT_EQ(sicht.Wertzeile(1), 1u);
    EXPECT_EQ(sicht.Wertzeile(2), 3u);
    // The bar is one condition of the window's filter, listed as the dialog's are.
    ASSERT_EQ(fenster->FilterTexte().size(), 1);
    EXPECT_FALSE(fenster->FilterTexte().front().isEmpty());

    // Of the filtered rows, the text's most frequent values; "Apfel" keeps one row.
    dialog = Statistik(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Statistik().Gefiltert);
    dialog->Waehle(0, TStatistikDialog::TBild::Haeufigkeit);
    ASSERT_EQ(dialog->Diagramm().Balken.size(), 2u);
    EXPECT_EQ(dialog->Diagramm().Balken[0].Beschriftung, QStringLiteral("Apfel"));
    dialog->KlickeBalken(0);
    ASSERT_TRUE(Fertig(*fenster));
    ASSERT_EQ(sicht.Zeilen(), 1u);
    EXPECT_EQ(sicht.Wertzeile(0), 0u);

    // The missing values per field, saved as PNG and SVG.
    dialog->Waehle(0, TStatistikDialog::TBild::Fehlend);
    ASSERT_EQ(dialog->Diagramm().Balken.size(), 1u);
    const QString png = QString::fromStdString(scratch.Path() + "/bild.png");
    const QString svg = QString::fromStdString(scratch.Path() + "/bild.svg");
    ASSERT_TRUE(dialog->SpeichereBild(png));
    ASSERT_TRUE(dialog->SpeichereBild(svg));
    QFile p(png), s(svg);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.read(8).startsWith("\x89PNG"));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_TRUE(s.readAll().contains("<svg"));
    EXPECT_FALSE(dialog->SpeichereBild(QString::fromStdString(scratch.Path() + "/fehlt/b.png")));
}

TEST_F(StatistikFensterTest, EscStopsTheStatistics) {
    std::string datei = "DH00001100800101200\r\n";
    for (int i = 0; i < 20000; ++i) datei += "VN000011" + std::string(20, 'A') + "\r\n";
    files.emplace(1 << 20);
    Oeffne(datei, *files);
    // Every read back is slow.
    files->onReadAt_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    ASSERT_TRUE(fenster->Feldstatistik(-1));
    ASSERT_TRUE(fenster->Arbeitet());
    QTest::keyClick(grid, Qt::Key_Escape);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(fenster->Statistik()->Dialog(), nullptr);
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.last().at(0).toString(), "Feldstatistik abgebrochen");
}

}  // namespace
