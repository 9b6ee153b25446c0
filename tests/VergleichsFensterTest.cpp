// The comparison window on two small deliveries: the tree's counts and
// definition changes, marked rows and cells with the older values, "Nur
// Unterschiede", F3 and Shift+F3, the export as talvo-vergleich writes it,
// the key chosen for an entity, and Esc for the comparison and the export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "AdisBlock.h"
#include "Talvo_Vergleichen.h"
#include "Talvo_VergleichsFenster.h"
#include "Talvo_VergleichsGrid.h"
#include "TestFiles.h"

namespace {

const TSpalten kAltSpalten = {{"800001", 4}, {"800002", 6}};
// 800002 widened, 800003 gained.
const TSpalten kNeuSpalten = {{"800001", 4}, {"800002", 8}, {"800003", 2}};

// Key 0003 left, 0004 came, 0002 changed its value; entity 100002 is the same.
std::string AltDatei() {
    return Block("100001", kAltSpalten,
                 {{"0001", "aaa"}, {"0002", "bbb"}, {"0003", "ccc"}, {"0005", "eee"}}) +
           Block("100002", {{"800009", 3}}, {{"x"}, {"y"}});
}
std::string NeuDatei() {
    return Block("100001", kNeuSpalten,
                 {{"0001", "aaa", ""},
                  {"0002", "BBB", ""},
                  {"0004", "ddd", ""},
                  {"0005", "eee", ""}}) +
           Block("100002", {{"800009", 3}}, {{"x"}, {"y"}});
}

TVergleichsOptionen NachSchluessel() {
    TVergleichsOptionen o;
    o.schluessel.push_back({"100001", {"800001"}});
    return o;
}

class VergleichsFensterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        fenster.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }
    TVergleichsFenster& Oeffne(TVergleichsOptionen optionen = NachSchluessel(),
                               const std::string& alt = AltDatei(),
                               const std::string& neu = NeuDatei(),
                               TFileLayer& dateien = PosixFileLayer()) {
        altPfad = scratch.Write("alt.ads", alt);
        neuPfad = scratch.Write("neu.ads", neu);
        fenster = std::make_unique<TVergleichsFenster>(dateien, altPfad, neuPfad, optionen);
        fenster->resize(900, 600);
        fenster->show();
        fenster->Vergleiche();
        EXPECT_TRUE(Fertig());
        return *fenster;
    }
    bool Fertig() {
        const bool fertig = QTest::qWaitFor([this] { return !fenster->Laeuft(); }, 20000);
        QCoreApplication::processEvents();
        return fertig;
    }
    // The row numbers' texts, top to bottom.
    std::vector<std::string> Zeilenkoepfe() const {
        std::vector<std::string> k;
        for (int r = 1; r < fenster->Grid()->RowCount(); ++r)
            k.push_back(fenster->Grid()->CellText(0, r));
        return k;
    }

    TScratch scratch;
    std::string altPfad, neuPfad;
    std::unique_ptr<TVergleichsFenster> fenster;
};

TEST_F(VergleichsFensterTest, TheTreeShowsEachEntitysCountsAndDefinitionChanges) {
    TVergleichsFenster& f = Oeffne();
    QTreeWidget* baum = f.Baum();
    ASSERT_EQ(baum->topLevelItemCount(), 2);
    QTreeWidgetItem* geaendert = baum->topLevelItem(0);
    EXPECT_TRUE(geaendert->text(0).startsWith(QStringLiteral("100001  +1 −1 ~1")))
        << geaendert->text(0).toStdString();
    EXPECT_TRUE(geaendert->text(0).contains(QStringLiteral("Definition geändert")));
    QStringList kinder;
    for (int i = 0; i < geaendert->childCount(); ++i) kinder << geaendert->child(i)->text(0);
    const QString alle = kinder.join(u'\n');
    EXPECT_TRUE(alle.contains(QStringLiteral("Zeilen nach Schlüssel 800001 (gewählt)")))
        << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("Feld 800002 geändert: Länge 6")))
        << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("Feld 800003 hinzugekommen"))) << alle.toStdString();
    EXPECT_TRUE(baum->topLevelItem(1)->text(0).startsWith(QStringLiteral("100002  +0 −0 ~0")));
    // The entity that changed is the one shown.
    EXPECT_EQ(baum->currentItem(), geaendert);
    EXPECT_TRUE(
        f.Zustand().contains(QStringLiteral("1 hinzugefügt, 1 entfernt, 1 geändert, 4 gleich")))
        << f.Zustand().toStdString();
}

TEST_F(VergleichsFensterTest, ChangedCellsAreMarkedWithTheOlderValueInTooltipAndPane) {
    TVergleichsFenster& f = Oeffne();
    TVergleichsGrid* grid = f.Grid();
    // Only the differences: changed and added rows by the newer file's
    // lines, the removed one of the older file after them.
    EXPECT_EQ(Zeilenkoepfe(), (std::vector<std::string>{"~ 3", "+ 4", "- 4"}));
    EXPECT_EQ(grid->CellText(1, 1), "0002");
    EXPECT_EQ(grid->CellText(2, 1), "BBB");
    EXPECT_EQ(grid->CellText(2, 3), "ccc");  // read back from the older file
    EXPECT_EQ(grid->Hinweis(2, 1), QStringLiteral("Alt: „bbb“\nNeu: „BBB“"));
    EXPECT_TRUE(grid->Hinweis(1, 1).isEmpty());  // the key did not change
    EXPECT_TRUE(f.Sicht().Unterschied(0, 1));
    EXPECT_FALSE(f.Sicht().Unterschied(0, 0));
    EXPECT_TRUE(grid->Hinweis(0, 2).startsWith(QStringLiteral("Hinzugefügt: Zeile 4")));
    EXPECT_TRUE(grid->Hinweis(0, 3).startsWith(QStringLiteral("Entfernt: Zeile 4")));
    grid->GeheZu(0, 1);
    EXPECT_TRUE(f.Seite()->toPlainText().contains(QStringLiteral("▶ 800002: „bbb“ → „BBB“")))
        << f.Seite()->toPlainText().toStdString();
}

TEST_F(VergleichsFensterTest, AllRowsShowTheNewerFileThenTheRemovedOnes) {
    TVergleichsFenster& f = Oeffne();
    f.Grid()->GeheZu(1);  // the added row stays current
    f.NurUnterschiedeBox()->setChecked(false);
    EXPECT_EQ(Zeilenkoepfe(), (std::vector<std::string>{"  2", "~ 3", "+ 4", "  5", "- 4"}));
    EXPECT_EQ(f.Grid()->AktZeile(), 2U);
    EXPECT_EQ(f.Grid()->CellText(2, 4), "eee");
    f.NurUnterschiedeBox()->setChecked(true);
    EXPECT_EQ(Zeilenkoepfe().size(), 3U);
    EXPECT_EQ(f.Grid()->AktZeile(), 1U);
}

TEST_F(VergleichsFensterTest, F3AndShiftF3GoFromDifferenceToDifference) {
    TVergleichsFenster& f = Oeffne();
    f.NurUnterschiedeBox()->setChecked(false);
    TVergleichsGrid* grid = f.Grid();
    grid->GeheZu(0, 0);
    grid->setFocus();
    struct TSchritt {
        bool zurueck;
        int zeile, feld;  // where it lands; the row stays where none is left
    };
    const TSchritt schritte[] = {{false, 1, 1}, {false, 2, 0}, {false, 4, 0}, {false, 4, 0},
                                 {true, 2, 0},  {true, 1, 1},  {true, 1, 1}};
    for (const TSchritt& s : schritte) {
        QTest::keyClick(grid, Qt::Key_F3, s.zurueck ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(grid->AktZeile(), static_cast<std::size_t>(s.zeile));
        EXPECT_EQ(grid->AktFeld(), s.feld);
    }
    EXPECT_TRUE(f.Zustand().startsWith(QStringLiteral("Kein Unterschied vor")));
}

TEST_F(VergleichsFensterTest, TheExportWritesWhatTalvoVergleichWrites) {
    TVergleichsFenster& f = Oeffne();
    const struct {
        TVergleichsFormat format;
        const char* name;
    } faelle[] = {{TVergleichsFormat::Text, "text"},
                  {TVergleichsFormat::Json, "json"},
                  {TVergleichsFormat::Csv, "csv"},
                  {TVergleichsFormat::Adis, "adis"}};
    for (const auto& fall : faelle) {
        const std::string ziel = scratch.Path() + "/vergleich.out";
        QSignalSpy ende(&f, &TVergleichsFenster::Exportiert);
        ASSERT_TRUE(f.StarteExport(ziel, fall.format));
        ASSERT_TRUE(Fertig());
        ASSERT_EQ(ende.count(), 1);
        EXPECT_EQ(ende.at(0).at(0).toString(), QString()) << fall.name;
        EXPECT_TRUE(f.Zustand().startsWith(QStringLiteral("Exportiert: "))) << fall.name;
        std::ostringstream out, err;
        EXPECT_EQ(VergleichenMain(
                      {"--format", fall.name, "--schluessel", "100001:800001", altPfad, neuPfad},
                      out, err, PosixFileLayer()),
                  3)
            << err.str();
        EXPECT_EQ(Inhalt(ziel), out.str()) << fall.name;
        EXPECT_FALSE(out.str().empty());
    }
}

TEST_F(VergleichsFensterTest, TheExportIsWorkOfTheWindowThatEscStops) {
    // More than the window rows are read back through: the export reads the file.
    const TSpalten spalten = {{"800001", 6}, {"800002", 6}};
    std::vector<std::vector<std::string>> alt, neu;
    for (int i = 0; i < 20000; ++i) {
        alt.push_back({std::to_string(100000 + i), "alt"});
        neu.push_back({std::to_string(100000 + i), "neu"});
    }
    TFaultyFiles dateien(SIZE_MAX);
    // Reading back on the work's thread waits until the test lets it go on:
    // were the export on the window's thread, StarteExport would not return.
    // The window goes before the files it reads, also where the test ends early.
    std::atomic<bool> weiter{false};
    const std::thread::id haupt = std::this_thread::get_id();
    struct TTor {
        std::atomic<bool>& w;
        std::unique_ptr<TVergleichsFenster>& f;
        ~TTor() {
            w = true;
            f.reset();
        }
    } tor{weiter, fenster};
    TVergleichsFenster& f = Oeffne(NachSchluessel(), Block("100001", spalten, alt),
                                   Block("100001", spalten, neu), dateien);
    ASSERT_NE(f.Ergebnis(), nullptr);
    ASSERT_EQ(f.Ergebnis()->Geaendert(), 20000U);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    dateien.onReadAt_ = [&] {
        while (std::this_thread::get_id() != haupt && !weiter)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const std::string ziel = scratch.Path() + "/vergleich.ads";
    QSignalSpy ende(&f, &TVergleichsFenster::Exportiert);
    ASSERT_TRUE(f.StarteExport(ziel, TVergleichsFormat::Adis));
    EXPECT_TRUE(f.Laeuft());
    EXPECT_EQ(f.Zustand(), QStringLiteral("Exportieren … (Esc bricht ab)"));
    EXPECT_FALSE(f.StarteExport(ziel, TVergleichsFormat::Adis));  // one work at a time
    QTest::keyClick(f.Grid(), Qt::Key_Escape);
    weiter = true;
    ASSERT_TRUE(Fertig());
    ASSERT_EQ(ende.count(), 1);
    EXPECT_EQ(ende.at(0).at(0).toString(), QStringLiteral("Export abgebrochen (Esc)"));
    EXPECT_EQ(f.Zustand(), QStringLiteral("Export abgebrochen (Esc)"));
    // Nothing was put in place, and the comparison is still shown.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ziel)));
    EXPECT_NE(f.Ergebnis(), nullptr);
}

TEST_F(VergleichsFensterTest, KeyColumnsChosenForAnEntityMatchItsRowsAgain) {
    // By content, the rows pair up in file order: every one that differs is changed.
    TVergleichsFenster& f = Oeffne(TVergleichsOptionen{});
    const TEntitaetsVergleich& inhalt = f.Ergebnis()->Entitaeten[0];
    EXPECT_EQ(inhalt.Abgleich, TAbgleich::Inhalt);
    EXPECT_EQ(inhalt.Hinzu + inhalt.Entfernt, 0U);
    f.SetSchluessel({"800001"});
    ASSERT_TRUE(Fertig());
    const TEntitaetsVergleich& schluessel = f.Ergebnis()->Entitaeten[0];
    EXPECT_EQ(schluessel.Abgleich, TAbgleich::Benutzer);
    EXPECT_EQ(schluessel.Hinzu, 1U);
    EXPECT_EQ(schluessel.Entfernt, 1U);
    EXPECT_EQ(schluessel.Geaendert, 1U);
    // No column chosen: back to the content.
    f.ZeigeEntitaet(0);
    f.SetSchluessel({});
    ASSERT_TRUE(Fertig());
    EXPECT_EQ(f.Ergebnis()->Entitaeten[0].Abgleich, TAbgleich::Inhalt);
}

TEST_F(VergleichsFensterTest, EscStopsTheComparisonAndTheWindowSaysSo) {
    std::vector<std::vector<std::string>> zeilen;
    for (int i = 0; i < 4000; ++i) zeilen.push_back({std::to_string(1000 + i), "wert"});
    const std::string datei = Block("100001", kAltSpalten, zeilen);
    // Reads slowly, so that Esc comes while it runs.
    TFaultyFiles langsam(128);
    langsam.onRead_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    altPfad = scratch.Write("alt.ads", datei);
    neuPfad = scratch.Write("neu.ads", datei);
    fenster =
        std::make_unique<TVergleichsFenster>(langsam, altPfad, neuPfad, TVergleichsOptionen{});
    fenster->show();
    // Esc reaches the window in front.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    fenster->Vergleiche();
    ASSERT_TRUE(fenster->Laeuft());
    QTest::keyClick(fenster->Grid(), Qt::Key_Escape);
    ASSERT_TRUE(Fertig());
    EXPECT_EQ(fenster->Ergebnis(), nullptr);
    EXPECT_TRUE(fenster->Zustand().startsWith(QStringLiteral("Vergleich abgebrochen (Esc)")))
        << fenster->Zustand().toStdString();
    EXPECT_EQ(fenster->Baum()->topLevelItemCount(), 0);
}

}  // namespace

namespace {

TEST_F(VergleichsFensterTest, PreparedValuesCompareAsMeant) {
    // "0487" and "00487", each with two decimals: 4.87 both.
    const std::string alt = "DH1000010080000104000800002042\r\nVN10000100010487\r\nZN\r\n";
    const std::string neu = "DH1000010080000104000800002052\r\nVN100001000100487\r\nZN\r\n";
    TVergleichsFenster& g = Oeffne(NachSchluessel(), alt, neu);
    EXPECT_EQ(g.Ergebnis()->Geaendert(), 1U);
    g.AufbereitetBox()->setChecked(true);
    ASSERT_TRUE(Fertig());
    ASSERT_NE(g.Ergebnis(), nullptr);
    EXPECT_EQ(g.Ergebnis()->Geaendert(), 0U);
    // The definition still differs in the field's length.
    EXPECT_TRUE(g.Zustand().endsWith(QStringLiteral("0 geändert, 1 gleich")))
        << g.Zustand().toStdString();
}

}  // namespace

namespace {

// LF line ends and the character set are chosen in the window's bar, as
// talvo-vergleich's --lf and --zeichensatz choose them; each compares again.
TEST_F(VergleichsFensterTest, LfLineEndsAndTheCharacterSetAreChosenInTheBar) {
    std::string neu = NeuDatei();
    for (std::size_t i = 0; (i = neu.find("\r\n", i)) != std::string::npos;) neu.erase(i, 1);
    TVergleichsFenster& f = Oeffne(NachSchluessel(), AltDatei(), neu);
    EXPECT_FALSE(f.LfBox()->isChecked());
    ASSERT_NE(f.Ergebnis(), nullptr);
    EXPECT_TRUE(f.Ergebnis()->LesenNeu.lfOhneCr);
    f.LfBox()->setChecked(true);
    ASSERT_TRUE(Fertig());
    ASSERT_NE(f.Ergebnis(), nullptr);
    EXPECT_FALSE(f.Ergebnis()->LesenNeu.lfOhneCr);
    // As with CR LF: 0004 came, 0003 left, 0002 changed.
    EXPECT_EQ(f.Ergebnis()->Hinzu(), 1U);
    EXPECT_EQ(f.Ergebnis()->Entfernt(), 1U);
    EXPECT_EQ(f.Ergebnis()->Geaendert(), 1U);

    // "M\xe4rz" in Windows-1252 bytes: by the bytes Windows-1252, or the set chosen.
    const std::string maerz =
        Block("100001", {{"800001", 4}, {"800002", 6}}, {{"0001", "M\xe4rz"}});
    const struct {
        std::optional<TZeichensatz> wahl;
        TZeichensatz gelesen;
    } faelle[] = {{TZeichensatz::Cp1250, TZeichensatz::Cp1250},
                  {TZeichensatz::Latin9, TZeichensatz::Latin9},
                  {std::nullopt, TZeichensatz::Cp1252}};
    TVergleichsFenster& g = Oeffne(NachSchluessel(), maerz, maerz);
    EXPECT_EQ(g.ZeichensatzBox()->currentIndex(), 0);  // by the bytes
    for (const auto& fall : faelle) {
        g.SetZeichensatz(fall.wahl);
        ASSERT_TRUE(Fertig());
        ASSERT_NE(g.Ergebnis(), nullptr);
        EXPECT_EQ(g.Ergebnis()->ZeichensatzAlt, fall.gelesen);
        EXPECT_EQ(g.Ergebnis()->ZeichensatzNeu, fall.gelesen);
        EXPECT_EQ(g.ZeichensatzBox()->currentData().toInt(),
                  fall.wahl ? static_cast<int>(*fall.wahl) : -1);
    }
}

TEST_F(VergleichsFensterTest, AFileWhoseLinesEndInLfAloneIsSaid) {
    std::string neu = NeuDatei();
    for (std::size_t i = 0; (i = neu.find("\r\n", i)) != std::string::npos;) neu.erase(i, 1);
    TVergleichsFenster& f = Oeffne(NachSchluessel(), AltDatei(), neu);
    EXPECT_TRUE(f.Zustand().endsWith(
        QStringLiteral("; neu.ads: die Zeilen enden mit LF allein, das keine Zeile beendet")))
        << f.Zustand().toStdString();
}

}  // namespace
