// The viewer window's work: every piece of work says how it ended, also when
// another entity is shown meanwhile; a command given while the file is read
// waits for it; a failed write ends an export at once; a read error is said;
// the status bar keeps what matters; the commands follow the window in front.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "FensterHilfe.h"
#include "ModalAntwort.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_StatusZeile.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_main.h"

namespace {

// Two entities of two fields each.
const std::string kDatei =
    "DH00001100800101050080010205\r\n"
    "VN000011ApfelBirne\r\n"
    "VN000011KiwiXMango\r\n"
    "VN000011ApfelKiwiX\r\n"
    "ZN\r\n"
    "DH00002200800201030\r\n"
    "VN000022abc\r\n"
    "ZN\r\n";

// Holds the reading of threads other than the window's until the test lets
// it go (or a few seconds passed, so that a fault cannot hang the test).
struct TSperre {
    std::atomic<bool> los{false};
    void operator()() {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) return;
        for (int i = 0; i < 4000 && !los; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        los = true;
    }
};

class ArbeitTest : public TFensterTest {
  public:
    // The window's notices, as the status bar would get them.
    void Mithoeren(TTalvoBetrachter& f) {
        QObject::connect(&f, &TTalvoBetrachter::Meldung, &f,
                         [this](const QString& text, TWichtig) { meldungen << text; });
    }
    [[nodiscard]] bool Gemeldet(const QString& anfang) const {
        return std::any_of(meldungen.begin(), meldungen.end(),
                           [&](const QString& m) { return m.startsWith(anfang); });
    }
    QStringList meldungen;
};

struct TFall {
    const char* name;
    std::function<void(TTalvoBetrachter&, const std::string& ziel)> starte;
    std::function<void(const TTalvoBetrachter&, const std::string& ziel, const ArbeitTest&)> ende;
};

// Work of the file goes on while another entity is shown, and ends with its
// own end; work of the entity stops and says so.
TEST_F(ArbeitTest, EveryJobSaysHowItEndedWhenAnotherEntityIsShown) {
    const TFall faelle[] = {
        {"check", [](TTalvoBetrachter& f, const std::string&) { ASSERT_TRUE(f.Pruefen()); },
         [](const TTalvoBetrachter& f, const std::string&, const ArbeitTest&) {
             EXPECT_NE(f.Marken().Lage(), nullptr);
             EXPECT_TRUE(f.PruefAnsicht()->isVisible());
         }},
        {"export",
         [](TTalvoBetrachter& f, const std::string& ziel) {
             EXPECT_EQ(f.ExportiereNach(ziel, false, false), "");
         },
         [](const TTalvoBetrachter&, const std::string& ziel, const ArbeitTest& t) {
             std::ifstream in(ziel, std::ios::binary);
             std::stringstream text;
             text << in.rdbuf();
             EXPECT_NE(text.str().find("Mango"), std::string::npos);
             EXPECT_TRUE(t.Gemeldet("Exportiert nach"));
         }},
        {"search",
         [](TTalvoBetrachter& f, const std::string&) {
             f.SuchLeiste()->SetText("Mango");
             EXPECT_TRUE(f.SucheWeiter(true));
         },
         [](const TTalvoBetrachter& f, const std::string&, const ArbeitTest& t) {
             EXPECT_TRUE(t.Gemeldet("Suche abgebrochen"));
             // The hit of the entity shown before is not made current here.
             EXPECT_EQ(f.AnzeigeGrid()->Row(), 1);
         }},
    };
    for (const TFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        files.emplace(1 << 16);
        TTalvoBetrachter& f = Oeffne(kDatei, *files);
        Mithoeren(f);
        meldungen.clear();
        TSperre sperre;
        files->onRead_ = std::ref(sperre);
        files->onReadAt_ = std::ref(sperre);
        const std::string ziel = scratch.Path() + "/" + fall.name + ".csv";
        fall.starte(f, ziel);
        f.Felder()->setCurrentIndex(f.Baum()->EntitaetsKnoten(1));
        EXPECT_EQ(f.AktEntitaet(), 1);
        sperre.los = true;
        ASSERT_TRUE(Fertig(f));
        fall.ende(f, ziel, *this);
        fenster.reset();
        files.reset();
    }
}

// Reading the file again stops its work; the end is said all the same.
TEST_F(ArbeitTest, ReadingAgainSaysTheCheckWasStopped) {
    files.emplace(1 << 16);
    TTalvoBetrachter& f = Oeffne(kDatei, *files);
    Mithoeren(f);
    TSperre sperre;
    files->onRead_ = std::ref(sperre);
    ASSERT_TRUE(f.Pruefen());
    f.NeuLaden();
    sperre.los = true;
    ASSERT_TRUE(Fertig(f));
    EXPECT_TRUE(Gemeldet("Prüfung abgebrochen"));
    EXPECT_EQ(f.Marken().Lage(), nullptr);
}

// A filter chosen and Enter pressed in the find bar while the file is read
// wait for the reading's end, say so, and then run on the whole entity.
TEST_F(ArbeitTest, CommandsGivenWhileTheFileIsReadWaitForIt) {
    std::string datei =
        "DH00001100800101050080010205\r\n"
        "VN000011ApfelBirne\r\n"
        "VN000011KiwiXMango\r\n";
    for (int i = 0; i < 300; ++i) datei += "VN000011PflauBirne\r\n";
    datei += "VN000011ApfelMango\r\nZN\r\n";
    files.emplace(64);
    TSperre sperre;
    files->onRead_ = [&] {
        if (files->reads_ >= 4) sperre();
    };
    pfad = scratch.Write("f.ads", datei);
    fenster = std::make_unique<TTalvoBetrachter>(*files);
    TTalvoBetrachter& f = *fenster;
    Mithoeren(f);
    f.SetTitel(pfad);
    f.resize(900, 600);
    f.show();
    f.LadeDatei();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.AktEntitaet() == 0; }, 5000));
    ASSERT_TRUE(f.Laedt());
    EXPECT_TRUE(f.FilterHinzu(1, "Mango", false, false));
    f.ZeigeSuche();
    f.SuchLeiste()->SetText("Apfel");
    QTest::keyClick(f.SuchLeiste()->Eingabe(), Qt::Key_Return);
    EXPECT_TRUE(Gemeldet("Filter wartet"));
    EXPECT_TRUE(Gemeldet("Suche wartet"));
    sperre.los = true;
    ASSERT_TRUE(Fertig(f));
    // The filter saw the line at the file's end; the search ran on its lines.
    EXPECT_TRUE(f.Gefiltert());
    EXPECT_EQ(f.Sicht().Zeilen(), 2U);
    EXPECT_EQ(f.AnzeigeGrid()->Row(), 2);
    EXPECT_EQ(f.AnzeigeGrid()->Col(), 1);
}

// A write that fails ends the export at once, with its message: the rest of
// the entity is not read for nothing.
TEST_F(ArbeitTest, AFailedWriteEndsTheExportAtOnce) {
    std::string datei = "DH00001100800101050080010205\r\n";
    for (int i = 0; i < 1000000; ++i) datei += "VN000011ApfelBirne\r\n";
    datei += "ZN\r\n";
    files.emplace(1 << 20);
    TTalvoBetrachter& f = Oeffne(datei, *files);
    files->writeFailAfter_ = 0;
    // Reads of the export's reader, a window of up to a megabyte each: the
    // whole entity takes about 20.
    std::atomic<int> gelesen = 0;
    files->onReadAt_ = [&] {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++gelesen;
    };
    QString text;
    TAntwort<QMessageBox> antwort([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    const std::string ziel = scratch.Path() + "/voll.csv";
    EXPECT_EQ(f.ExportiereNach(ziel, false, false), "");
    ASSERT_TRUE(Fertig(f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 5000));
    EXPECT_TRUE(text.startsWith(QString::fromStdString(ziel))) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(ziel)));
    EXPECT_LT(gelesen.load(), 8);
}

// A read error while filtering is said, as exporting says it.
TEST_F(ArbeitTest, AFilterThatCannotReadSaysSo) {
    files.emplace(1 << 16);
    TTalvoBetrachter& f = Oeffne(kDatei, *files);
    files->readAtError_ = EIO;
    QString text;
    TAntwort<QMessageBox> antwort([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    EXPECT_TRUE(f.FilterHinzu(1, "Mango", false, false));
    ASSERT_TRUE(Fertig(f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 5000));
    EXPECT_TRUE(text.contains("nicht mehr gelesen")) << text.toStdString();
    EXPECT_FALSE(f.Gefiltert());
}

// A message is not replaced by a less important one while it is fresh; that
// one shows after it. Equal or more important ones replace it at once.
TEST(StatusZeileTest, KeepsWhatMattersMore) {
    struct TSchritt {
        QString text;
        TWichtig wichtig;
    };
    struct TStatusFall {
        TSchritt erste, zweite;
        QString sofort, spaeter;
    };
    const TStatusFall faelle[] = {
        {{"Nicht gefunden: a.ads", TWichtig::Fehler},
         {"a.ads: Datenlexikon x.ads", TWichtig::Hinweis},
         "Nicht gefunden: a.ads",
         "a.ads: Datenlexikon x.ads"},
        {{"Exportiert nach x.csv", TWichtig::Ergebnis},
         {"", TWichtig::Fortschritt},
         "Exportiert nach x.csv",
         "Exportiert nach x.csv"},
        {{"Laden … 3 %", TWichtig::Fortschritt},
         {"Prüfung abgebrochen", TWichtig::Ergebnis},
         "Prüfung abgebrochen",
         "Prüfung abgebrochen"},
        {{"Datenlexikon geladen", TWichtig::Hinweis},
         {"b.ads: Datenlexikon y.ads", TWichtig::Hinweis},
         "b.ads: Datenlexikon y.ads",
         "b.ads: Datenlexikon y.ads"},
    };
    for (const TStatusFall& f : faelle) {
        QStatusBar bar;
        TStatusZeile zeile(&bar, 150);
        zeile.Zeige(f.erste.text, f.erste.wichtig);
        zeile.Zeige(f.zweite.text, f.zweite.wichtig);
        EXPECT_EQ(bar.currentMessage(), f.sofort);
        QTest::qWait(300);
        EXPECT_EQ(bar.currentMessage(), f.spaeter);
    }
}

// As in Qt's MDI example, the commands follow the window in front: what needs
// an entity waits for one, what runs is not started twice.
TEST_F(ArbeitTest, CommandsFollowTheWindowInFront) {
    const std::string ohne = scratch.Write("ohne.ads", "ZN\r\n");
    const std::string mit = scratch.Write("mit.ads", kDatei);
    files.emplace(1 << 16);
    THauptDlg haupt({}, *files);
    haupt.show();
    ASSERT_TRUE(haupt.OeffneDatei(ohne));
    ASSERT_TRUE(Fertig(*haupt.Betrachter()[0]));
    EXPECT_TRUE(haupt.FilePruefenItem->isEnabled());
    for (QAction* a : {haupt.FileExportItem, haupt.EditFindItem, haupt.EditFindNextItem,
                       haupt.EditFilterItem, haupt.EditGotoItem})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    ASSERT_TRUE(haupt.OeffneDatei(mit));
    TTalvoBetrachter* f = haupt.Betrachter()[1];
    ASSERT_TRUE(Fertig(*f));
    for (QAction* a : {haupt.FilePruefenItem, haupt.FileExportItem, haupt.EditFindItem,
                       haupt.EditFindNextItem, haupt.EditFilterItem, haupt.EditGotoItem})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    TSperre sperre;
    files->onRead_ = std::ref(sperre);
    ASSERT_TRUE(f->Pruefen());
    EXPECT_FALSE(haupt.FilePruefenItem->isEnabled());
    EXPECT_FALSE(haupt.FileExportItem->isEnabled());
    EXPECT_TRUE(haupt.EditFilterItem->isEnabled());
    sperre.los = true;
    ASSERT_TRUE(Fertig(*f));
    EXPECT_TRUE(haupt.FilePruefenItem->isEnabled());
}

}  // namespace
