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
#include <cstdio>
#include <optional>

#include "EInOutError.h"
#include "Orv_grid.h"
#include "TMeldeLeiste.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Fenster.h"
#include "Talvo_Modell.h"
#include "TestFiles.h"

namespace {

const std::string kZwei =
    "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n"
    "DH00002200800201030\r\nVN000022AAA\r\nVN000022BBB\r\nVN000022CCC\r\nZN\r\n";

std::string VieleZeilen(int n) {
    std::string s = "DH00001100800101030\r\n";
    for (int i = 0; i < n; ++i) s += "VN000011" + std::to_string(100 + i % 900) + "\r\n";
    return s;
}

void SpaeterGeaendert(const std::string& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Answers every error box that comes up, and counts them.
struct TBoxZaehler {
    TBoxZaehler() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texte << box->text();
                box->accept();
            }
        });
        timer.start(5);
    }
    QStringList texte;
    QTimer timer;
};

class DateiZustandTest : public ::testing::Test {
  protected:
    TTalvoBetrachter& Oeffne(const std::string& path, TFileLayer& layer = PosixFileLayer()) {
        fenster = std::make_unique<TTalvoBetrachter>(layer);
        fenster->SetTitel(path);
        fenster->resize(900, 600);
        fenster->show();
        fenster->LadeDatei();
        return *fenster;
    }
    void Waehle(int entity) {
        fenster->Felder()->setCurrentIndex(fenster->Baum()->EntitaetsKnoten(entity));
    }
    [[nodiscard]] TTextGrid& Grid() const { return *fenster->AnzeigeGrid(); }
    [[nodiscard]] QString Leiste() const { return fenster->Leiste()->Text(); }
    void TearDown() override {
        fenster.reset();
        QApplication::processEvents();
    }

    TScratch scratch;
    std::optional<TFaultyFiles> files;  // outlives the window that reads through it
    std::unique_ptr<TTalvoBetrachter> fenster;
};

TEST_F(DateiZustandTest, RewrittenFileShowsNoCellUntilReloaded) {
    const std::string path = scratch.Write("a.ads", kZwei);
    Oeffne(path);
    Waehle(1);
    Grid().SetRow(2);
    EXPECT_EQ(Grid().CellText(1, 2), "BBB");
    {
        std::FILE* f = std::fopen(path.c_str(), "r+");
        std::fseek(f, static_cast<long>(kZwei.find("BBB")), SEEK_SET);
        std::fputs("XYZ", f);
        std::fclose(f);
    }
    SpaeterGeaendert(path);
    fenster->Pruefe();
    EXPECT_TRUE(Leiste().contains(u"geändert")) << Leiste().toStdString();
    EXPECT_EQ(Grid().CellText(1, 2), "");
    EXPECT_EQ(Grid().CellText(1, 0), "800201");  // titles and row numbers stay
    ASSERT_EQ(fenster->Leiste()->Knoepfe().size(), 1);
    EXPECT_EQ(fenster->Leiste()->Knoepfe()[0]->text(), "Neu laden");

    fenster->Leiste()->Knoepfe()[0]->trigger();
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().CellText(1, 2), "XYZ");
    EXPECT_TRUE(Leiste().isEmpty());
}

TEST_F(DateiZustandTest, FileReplacedByRenameKeepsTheLoadedContent) {
    const std::string path = scratch.Write("a.ads", kZwei);
    Oeffne(path);
    ASSERT_EQ(std::rename(scratch.Write("b.ads", "DH00009900800105052\r\n").c_str(), path.c_str()),
              0);
    fenster->Pruefe();
    EXPECT_TRUE(Leiste().contains(u"geändert"));
    EXPECT_EQ(Grid().CellText(1, 1), "ABCDE");
}

TEST_F(DateiZustandTest, ReadBackErrorIsShownOnceAndNeverAsEmptyValue) {
    files.emplace(1 << 20);
    Oeffne(scratch.Write("a.ads", kZwei), *files);
    files->readAtError_ = EIO;
    TBoxZaehler boxen;
    EXPECT_EQ(Grid().CellText(1, 1), "");
    Grid().repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxen.texte.isEmpty(); }));
    QTest::qWait(50);
    Grid().repaint();
    QApplication::processEvents();
    ASSERT_EQ(boxen.texte.size(), 1);
    EXPECT_TRUE(boxen.texte[0].startsWith("I/O-Fehler 31")) << boxen.texte[0].toStdString();
    EXPECT_TRUE(Leiste().contains("I/O-Fehler 31"));
    EXPECT_NE(Grid().palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
}

// A focus change or a click into the tree during the load must not show a
// partly read entity; afterwards the grid has every line of it.
TEST_F(DateiZustandTest, TreeTouchedDuringLoadStillShowsTheWholeEntity) {
    const int n = 30000;
    files.emplace(64 * 1024);
    int reads = 0;
    files->onRead_ = [&] {
        if (++reads != 3 || !fenster) return;
        fenster->Felder()->setFocus();
        fenster->Felder()->setCurrentIndex(fenster->Baum()->EntitaetsKnoten(0));
    };
    fenster = std::make_unique<TTalvoBetrachter>(*files);
    fenster->SetTitel(scratch.Write("v.ads", VieleZeilen(n)));
    fenster->show();
    fenster->LadeDatei();
    EXPECT_GT(reads, 3);
    EXPECT_EQ(fenster->AktEntitaet(), 0);
    EXPECT_EQ(Grid().RowCount(), n + 1);
}

// Input given while the file is read is dropped, not replayed afterwards;
// Esc stops the reading and what was read stays shown.
TEST_F(DateiZustandTest, InputDuringLoadIsDroppedAndEscCancels) {
    files.emplace(16 * 1024);
    int reads = 0;
    files->onRead_ = [&] {
        ++reads;
        if (!fenster) return;
        if (reads == 2)
            QCoreApplication::postEvent(
                fenster->AnzeigeGrid(),
                new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier));
        if (reads == 4)
            QCoreApplication::postEvent(
                fenster->Felder(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QTest::qWait(40);  // lets the window take its events, as a slow disk would
    };
    fenster = std::make_unique<TTalvoBetrachter>(*files);
    fenster->SetTitel(scratch.Write("v.ads", VieleZeilen(20000)));
    fenster->show();
    fenster->LadeDatei();
    QApplication::processEvents();
    EXPECT_LT(reads, 10);
    EXPECT_EQ(Leiste(), "Laden abgebrochen");
    ASSERT_EQ(fenster->Modell()->Anzahl(), 1u);
    const std::size_t gelesen = fenster->Modell()->Entitaet(std::size_t{0}).Zeilen;
    EXPECT_GT(gelesen, 0u);
    EXPECT_LT(gelesen, 20000u);
    EXPECT_EQ(Grid().RowCount(), static_cast<int>(gelesen) + 1);
    EXPECT_EQ(Grid().Row(), 1);  // the Ctrl+End was not replayed
}

TEST_F(DateiZustandTest, ClosingDuringLoadStopsItAndClosesAfterwards) {
    files.emplace(16 * 1024);
    QPointer<TTalvoBetrachter> f = new TTalvoBetrachter(*files);
    int reads = 0;
    files->onRead_ = [&] {
        if (++reads == 2 && f) f->close();
    };
    f->SetTitel(scratch.Write("v.ads", VieleZeilen(20000)));
    f->show();
    f->LadeDatei();
    EXPECT_LT(reads, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }));
}

TEST_F(DateiZustandTest, WhatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    const std::string fifo = scratch.Path() + "/rohr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), scratch.Path()}) {
        SCOPED_TRACE(path);
        try {
            Oeffne(path);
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
    Oeffne(scratch.Write("lf.ads", lf));
    EXPECT_EQ(fenster->Modell()->Anzahl(), 1u);
    EXPECT_EQ(Leiste(), QStringLiteral("Die Datei hat Zeilenenden ohne CR (LF) und wurde als "
                                       "eine Zeile gelesen."));
    ASSERT_EQ(fenster->Leiste()->Knoepfe().size(), 1);
    fenster->Leiste()->Knoepfe()[0]->trigger();
    EXPECT_EQ(fenster->Modell()->Anzahl(), 2u);
    Waehle(1);
    EXPECT_EQ(Grid().CellText(1, 3), "CCC");
    EXPECT_TRUE(Leiste().isEmpty());
}

TEST_F(DateiZustandTest, NoAdisDataIsSaid) {
    for (const std::string& inhalt : {std::string(), std::string("Hallo\r\nWelt\r\n"),
                                      std::string("\x7f"
                                                  "ELF\x02\x01",
                                                  6)}) {
        Oeffne(scratch.Write("x.txt", inhalt));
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
    Oeffne(scratch.Write("breit.ads", s));
    ASSERT_EQ(Grid().RowCount(), n + 1);
    for (int row : {1, 2})
        EXPECT_LE(Grid().TextWidth(std::string_view(Grid().CellText(1, row))) + 2 * Grid().DeltaX(),
                  Grid().ColWidths(1))
            << Grid().CellText(1, row);
    EXPECT_LE(Grid().TextWidth(std::string_view("1289149")) + 2 * Grid().DeltaX(),
              Grid().ColWidths(0));
}

}  // namespace
