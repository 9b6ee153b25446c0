// The viewer window shows what the file holds, or says why it cannot: a file
// changed after loading, a read-back error, a load stopped or confused, a file
// that is no regular file or no ADIS file at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "EInOutError.h"
#include "FensterHilfe.h"
#include "ModalAntwort.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Modell.h"

namespace {

const std::string kZwei =
    "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n"
    "DH00002200800201030\r\nVN000022AAA\r\nVN000022BBB\r\nVN000022CCC\r\nZN\r\n";

std::string VieleZeilen(int n) {
    std::string s = "DH00001100800101030\r\n";
    for (int i = 0; i < n; ++i) s += "VN000011" + std::to_string(100 + i % 900) + "\r\n";
    return s;
}

class DateiZustandTest : public TFensterTest {
  protected:
    void Waehle(int entity) {
        fenster->Felder()->setCurrentIndex(fenster->Baum()->EntitaetsKnoten(entity));
    }
    [[nodiscard]] TSichtGrid& Grid() const { return *fenster->AnzeigeGrid(); }
    [[nodiscard]] QString Leiste() const { return fenster->Leiste()->Text(); }
    // Starts reading without waiting for the end.
    void Beginne(const std::string& inhalt, TFileLayer& layer) {
        fenster = std::make_unique<TTalvoBetrachter>(layer);
        fenster->SetTitel(scratch.Write("v.ads", inhalt));
        fenster->resize(900, 600);
        fenster->show();
        fenster->LadeDatei();
    }
    void Lade(const QString& knopf) {
        for (QAction* a : fenster->Leiste()->Knoepfe())
            if (a->text() == knopf) a->trigger();
        ASSERT_TRUE(Fertig(*fenster));
    }
    void TearDown() override {
        fenster.reset();
        QApplication::processEvents();
    }
};

TEST_F(DateiZustandTest, RewrittenFileShowsNoCellUntilReloaded) {
    Oeffne(kZwei);
    Waehle(1);
    Grid().SetRow(2);
    EXPECT_EQ(Grid().CellText(1, 2), "BBB");
    {
        std::FILE* f = std::fopen(pfad.c_str(), "r+");
        std::fseek(f, static_cast<long>(kZwei.find("BBB")), SEEK_SET);
        std::fputs("XYZ", f);
        std::fclose(f);
    }
    SpaeterGeaendert(pfad);
    fenster->Pruefe();
    EXPECT_TRUE(Leiste().contains(u"geändert")) << Leiste().toStdString();
    EXPECT_EQ(Grid().CellText(1, 2), "");
    EXPECT_EQ(Grid().CellText(1, 0), "800201");  // titles and row numbers stay
    ASSERT_EQ(fenster->Leiste()->Knoepfe().size(), 1);
    EXPECT_EQ(fenster->Leiste()->Knoepfe()[0]->text(), "Neu laden");

    Lade("Neu laden");
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().CellText(1, 2), "XYZ");
    EXPECT_TRUE(Leiste().isEmpty());
}

// Lines appended to the file (a log-like delivery) leave what was loaded
// readable; the bar says the file grew.
TEST_F(DateiZustandTest, FileThatOnlyGrewKeepsItsValues) {
    Oeffne(kZwei);
    Waehle(1);
    {
        std::FILE* f = std::fopen(pfad.c_str(), "a");
        std::fputs("DH00003300800301030\r\nVN000033DDD\r\nZN\r\n", f);
        std::fclose(f);
    }
    SpaeterGeaendert(pfad);
    fenster->Pruefe();
    EXPECT_TRUE(Leiste().contains(u"angehängt")) << Leiste().toStdString();
    EXPECT_EQ(Grid().CellText(1, 3), "CCC");
    Lade("Neu laden");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 3u);
    EXPECT_TRUE(Leiste().isEmpty());
}

// Nobody asks: the window learns of the change from the watcher, also for a
// file whose name is no UTF-8.
TEST_F(DateiZustandTest, WatcherSaysWhenTheFileChanges) {
    Oeffne(kZwei, PosixFileLayer(), "K\xfche.ads");  // Windows-1252 ü
    {
        std::FILE* f = std::fopen(pfad.c_str(), "r+");
        std::fputs("XX", f);
        std::fclose(f);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Leiste().contains(u"geändert"); }))
        << Leiste().toStdString();
}

TEST_F(DateiZustandTest, FileReplacedByRenameKeepsTheLoadedContent) {
    Oeffne(kZwei);
    ASSERT_EQ(std::rename(scratch.Write("b.ads", "DH00009900800105052\r\n").c_str(), pfad.c_str()),
              0);
    fenster->Pruefe();
    EXPECT_TRUE(Leiste().contains(u"geändert"));
    EXPECT_EQ(Grid().CellText(1, 1), "ABCDE");
}

// Reading again a file that is gone keeps what is shown and says why.
TEST_F(DateiZustandTest, ReloadOfAFileThatIsGoneKeepsWhatIsShown) {
    Oeffne(kZwei);
    Waehle(1);
    ASSERT_EQ(std::remove(pfad.c_str()), 0);
    fenster->NeuLaden();
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_TRUE(Leiste().contains("Datei nicht gefunden")) << Leiste().toStdString();
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(Grid().CellText(1, 3), "CCC");
}

TEST_F(DateiZustandTest, ReadBackErrorIsShownOnceAndNeverAsEmptyValue) {
    files.emplace(1 << 20);
    // Larger than what is read back at once, so that the end must be read.
    Oeffne(VieleZeilen(60000), *files);
    files->readAtError_ = EIO;
    QStringList boxen;
    TAntwort<QMessageBox> antwort(
        [&boxen](QMessageBox* box) {
            boxen << box->text();
            box->accept();
        },
        5);
    Grid().SetRow(Grid().RowCount() - 1);
    EXPECT_EQ(Grid().CellText(1, Grid().Row()), "");
    Grid().repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxen.isEmpty(); }));
    QTest::qWait(50);
    Grid().repaint();
    QApplication::processEvents();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].startsWith("I/O-Fehler 31")) << boxen[0].toStdString();
    EXPECT_TRUE(Leiste().contains("I/O-Fehler 31"));
    EXPECT_NE(Grid().palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
}

// The file shows while it is read: the first entity as soon as its first
// block came, its rows growing; keys given meanwhile act at once, and Esc
// stops the reading with what was read still shown.
TEST_F(DateiZustandTest, FileShowsWhileItIsReadAndEscStopsIt) {
    const int n = 200000;
    files.emplace(16 * 1024);
    files->onRead_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(15)); };
    Beginne(VieleZeilen(n), *files);
    EXPECT_TRUE(fenster->Laedt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->AktEntitaet() == 0; }));
    const int zuerst = Grid().RowCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid().RowCount() > zuerst; }));
    ASSERT_TRUE(fenster->Laedt());
    QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(Grid().Row(), 1);
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Leiste(), "Laden abgebrochen");
    const std::size_t gelesen = fenster->Modell()->Zeilen(0);
    EXPECT_GT(gelesen, 0u);
    EXPECT_LT(gelesen, static_cast<std::size_t>(n));
    EXPECT_EQ(Grid().RowCount(), static_cast<int>(gelesen) + 1);
}

// Without a stop, the rows end as the file does.
TEST_F(DateiZustandTest, ReadingToTheEndShowsEveryLine) {
    const int n = 30000;
    files.emplace(64 * 1024);
    Beginne(VieleZeilen(n), *files);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(fenster->AktEntitaet(), 0);
    EXPECT_EQ(Grid().RowCount(), n + 1);
    EXPECT_TRUE(Leiste().isEmpty());
}

TEST_F(DateiZustandTest, ClosingDuringLoadStopsItAndCloses) {
    files.emplace(16 * 1024);
    files->onRead_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    QPointer<TTalvoBetrachter> f = new TTalvoBetrachter(*files);
    f->SetTitel(scratch.Write("v.ads", VieleZeilen(20000)));
    f->show();
    f->LadeDatei();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Modell()->Anzahl() > 0; }));
    f->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }));
    EXPECT_LT(files->reads_, 100);
}

TEST_F(DateiZustandTest, WhatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    const std::string fifo = scratch.Path() + "/rohr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), scratch.Path()}) {
        SCOPED_TRACE(path);
        try {
            OeffnePfad(path);
            ADD_FAILURE();
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "Keine gewöhnliche Datei");
        }
        EXPECT_EQ(fenster->Modell()->Anzahl(), 0u);
    }
}

TEST_F(DateiZustandTest, LfLineEndsAreSaidAndCanBeReadAsLines) {
    std::string lf = kZwei;
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    Oeffne(lf, PosixFileLayer(), "lf.ads");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 1u);
    EXPECT_EQ(Leiste(), QStringLiteral("Die Datei hat Zeilenenden ohne CR (LF) und wurde als "
                                       "eine Zeile gelesen."));
    ASSERT_EQ(fenster->Leiste()->Knoepfe().size(), 1);
    Lade("Mit LF-Zeilenenden lesen");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 2u);
    Waehle(1);
    EXPECT_EQ(Grid().CellText(1, 3), "CCC");
    EXPECT_TRUE(Leiste().isEmpty());
}

// Files as other programs write them: Python's print adds an LF after the
// last CR LF (nothing to say), a Windows program in text mode ends lines with
// CR CR LF (said, and read as one line end each), a .NET library starts its
// blocks with "DN" and writes no "DH" (said, with "Ohne Kopf lesen").
TEST_F(DateiZustandTest, WhatOtherWritersMakeIsReadOrSaid) {
    std::string python = kZwei + "\n";
    Oeffne(python, PosixFileLayer(), "python.ads");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 2u);
    EXPECT_TRUE(Leiste().isEmpty()) << Leiste().toStdString();

    std::string windows = kZwei;
    for (std::size_t p = 0; (p = windows.find("\r\n", p)) != std::string::npos; p += 3)
        windows.insert(p, "\r");
    Oeffne(windows, PosixFileLayer(), "windows.ads");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 2u);
    EXPECT_EQ(Leiste(), QStringLiteral("Die Zeilen der Datei enden mit CR CR LF (von Windows im "
                                       "Textmodus geschrieben); jedes gilt als ein Zeilenende."));
    EXPECT_TRUE(fenster->Leiste()->Knoepfe().isEmpty());
    // Line numbers are an editor's: the third value line of entity 2 is line 7.
    const auto& modell = *fenster->Modell();
    EXPECT_EQ(modell.DateiZeile(*modell.Leser(), modell.Entitaet(1), 2), 7u);

    std::string dotnet = kZwei;
    for (std::size_t p; (p = dotnet.find("DH")) != std::string::npos;) dotnet[p + 1] = 'N';
    Oeffne(dotnet, PosixFileLayer(), "dotnet.ads");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 0u);
    EXPECT_EQ(Leiste(), QStringLiteral("Die Datei beginnt ohne \"DH\": 4 Datenzeilen werden "
                                       "nicht gelesen."));
    ASSERT_EQ(fenster->Leiste()->Knoepfe().size(), 1);
    Lade("Ohne Kopf lesen");
    EXPECT_EQ(fenster->Modell()->Anzahl(), 2u);
    EXPECT_TRUE(Leiste().isEmpty()) << Leiste().toStdString();
    Waehle(1);
    EXPECT_EQ(Grid().CellText(1, 3), "CCC");
    // Reading again keeps the choice.
    fenster->NeuLaden();
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(fenster->Modell()->Anzahl(), 2u);
}

TEST_F(DateiZustandTest, NoAdisDataIsSaid) {
    for (const std::string& inhalt : {std::string(), std::string("Hallo\r\nWelt\r\n"),
                                      std::string("\x7f"
                                                  "ELF\x02\x01",
                                                  6)}) {
        Oeffne(inhalt, PosixFileLayer(), "x.txt");
        EXPECT_EQ(Leiste(), "Keine ADIS-Daten gefunden");
    }
}

// Values of their field's full length in digits or capitals show whole, and
// column 0 fits the largest row number, measured with the real font.
TEST_F(DateiZustandTest, FullWidthValuesAndLargeRowNumbersFit) {
    const int n = 1289149;
    std::string s = "DH00001100800101150\r\nVN000011999999999999999\r\nVN000011WWWWWWWWWWWWWWW\r\n";
    s.reserve(s.size() + 3 * n);
    for (int i = 2; i < n; ++i) s += "V\r\n";
    Oeffne(s, PosixFileLayer(), "breit.ads");
    ASSERT_EQ(Grid().RowCount(), n + 1);
    for (int row : {1, 2})
        EXPECT_LE(Grid().TextWidth(std::string_view(Grid().CellText(1, row))) + 2 * Grid().DeltaX(),
                  Grid().ColWidths(1))
            << Grid().CellText(1, row);
    EXPECT_LE(Grid().TextWidth(std::string_view("1289149")) + 2 * Grid().DeltaX(),
              Grid().ColWidths(0));
}

}  // namespace
