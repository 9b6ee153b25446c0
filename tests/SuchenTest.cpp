// The viewer window's find bar, filter, go to and export, and their commands in
// the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <fstream>
#include <sstream>
#include <thread>

#include "FensterHilfe.h"
#include "ModalAntwort.h"
#include "TMdiArea.h"
#include "TTreeView.h"
#include "Talvo_Dialoge.h"
#include "Talvo_Export.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_main.h"

namespace {

// Entity 000011 with three fields, a comment line among its value lines,
// then a second entity.
//   value line 1 (file line 2): "Apfel" "Birne" "Kiwi"
//   value line 2 (3):           "MÖHRE" "apfel" "  7 "
//   value line 3 (5):           "Zwieb" "möhre" "Apfe"
//   value line 4 (6):           "Kiwi " "Apfel" "  7 "
const std::string kDatei =
    "DH000011008001010500080010205000800103040\r\n"
    "VN000011ApfelBirneKiwi\r\n"
    "VN000011M\xd6HREapfel  7 \r\n"
    "CN000011 Kommentar\r\n"
    "VN000011Zwiebm\xf6hreApfe\r\n"
    "VN000011Kiwi Apfel  7 \r\n"
    "ZN\r\n"
    "DH00002200800201030\r\nVN000022abc\r\nZN\r\n";

class SuchenTest : public TFensterTest {
  protected:
    void SetUp() override {
        Oeffne(kDatei);
        leiste = fenster->SuchLeiste();
    }
    // Finds as the find bar does and waits for the hit; true where it found one.
    bool Sucht(bool vorwaerts) {
        if (!fenster->SucheWeiter(vorwaerts)) return false;
        EXPECT_TRUE(Fertig(*fenster));
        return leiste->Gefunden();
    }
    // Narrows the shown lines and waits; true where a filter holds afterwards.
    bool Filtert(std::size_t feld, const QString& text, bool gleich, bool grossKlein,
                 bool roh = false) {
        if (!fenster->FilterHinzu(feld, text, gleich, grossKlein, roh)) return false;
        EXPECT_TRUE(Fertig(*fenster));
        return fenster->Gefiltert();
    }
    // Exports and waits; the message of a refusal, else empty.
    QString Exportiert(const std::string& ziel, bool json, bool nurAuswahl) {
        const QString nein = fenster->ExportiereNach(ziel, json, nurAuswahl);
        EXPECT_TRUE(Fertig(*fenster));
        return nein;
    }
    // The grid's context menu as a right click opens it.
    QMenu* KontextMenue() {
        const QPoint p(static_cast<int>(grid->Layout().ColX(1)) + 3,
                       static_cast<int>(grid->Layout().RowY(1)) + 3);
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
        QApplication::sendEvent(grid->viewport(), &ereignis);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Chooses an item of an open menu with the keyboard, as a user does.
    static void Waehle(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text) menu->setActiveAction(a);
        ASSERT_EQ(menu->activeAction()->text(), text);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    [[nodiscard]] std::pair<int, int> Zelle() const { return {grid->Col(), grid->Row()}; }
    void Markiere(int col1, int row1, int col2, int row2) {
        grid->SetCol(col1);
        grid->SetRow(row1);
        for (int c = col1; c < col2; ++c) QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        for (int r = row1; r < row2; ++r) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    }
    [[nodiscard]] std::string CliCsv(int entitaet) const {
        std::ostringstream out, err;
        EXPECT_EQ(ExportMain({"--csv", std::to_string(entitaet), pfad}, out, err, PosixFileLayer()),
                  0);
        return out.str();
    }

    TSuchLeiste* leiste = nullptr;
};

TEST_F(SuchenTest, FindBarWithKeysWrapsAndLeavesTheHitToCopy) {
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    fenster->ZeigeSuche();
    EXPECT_TRUE(leiste->isVisible());
    EXPECT_EQ(fenster->focusWidget(), leiste->Eingabe());
    QTest::keyClicks(leiste->Eingabe(), "apfel");
    const auto taste = [this](Qt::KeyboardModifiers mod = {}) {
        QTest::keyClick(leiste->Eingabe(), Qt::Key_Return, mod);
        ASSERT_TRUE(Fertig(*fenster));
    };
    taste();
    EXPECT_EQ(Zelle(), std::make_pair(2, 2));
    taste();
    EXPECT_EQ(Zelle(), std::make_pair(2, 4));
    taste();
    EXPECT_EQ(Zelle(), std::make_pair(1, 1));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.last().at(0).toString(), "Ende erreicht, Suche am Anfang fortgesetzt");
    taste(Qt::ShiftModifier);
    EXPECT_EQ(Zelle(), std::make_pair(2, 4));
    EXPECT_EQ(meldungen.last().at(0).toString(), "Anfang erreicht, Suche am Ende fortgesetzt");

    QTest::keyClick(leiste->Eingabe(), Qt::Key_Escape);
    EXPECT_TRUE(leiste->isHidden());
    EXPECT_EQ(fenster->focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Apfel\n");

    // With the bar closed the next search keeps the focus in the grid.
    EXPECT_TRUE(Sucht(false));
    EXPECT_EQ(Zelle(), std::make_pair(2, 2));
    EXPECT_TRUE(leiste->isHidden());
    EXPECT_EQ(fenster->focusWidget(), grid);
}

TEST_F(SuchenTest, BarSettingsChooseColumnCaseAndWholeCell) {
    ASSERT_EQ(leiste->Spalten()->count(), 4);
    EXPECT_EQ(leiste->Spalten()->itemText(0), "alle Spalten");
    EXPECT_EQ(leiste->Spalten()->itemText(3), "800103");
    struct TFall {
        const char* text;  // UTF-8, as typed
        int feld;
        bool grossKlein, ganzeZelle;
        bool gefunden;
        int col, row;
    } const faelle[] = {
        {"Möhre", -1, false, false, true, 1, 2},  {"möhre", -1, true, false, true, 2, 3},
        {"apfe", 2, false, false, true, 3, 3},    {"Kiwi", -1, true, true, true, 3, 1},
        {"kiwi", 0, false, false, true, 1, 4},    {"7", -1, false, true, true, 3, 2},
        {"Ωmega", -1, false, false, false, 1, 1}, {"apfel", 2, false, true, false, 1, 1},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.text);
        grid->SetCol(1);
        grid->SetRow(1);
        leiste->SetText(QString::fromUtf8(f.text));
        leiste->SetFeld(f.feld);
        leiste->SetGrossKlein(f.grossKlein);
        leiste->SetGanzeZelle(f.ganzeZelle);
        EXPECT_EQ(Sucht(true), f.gefunden);
        EXPECT_EQ(Zelle(), std::make_pair(f.col, f.row));
        if (!f.gefunden) {
            EXPECT_EQ(leiste->Hinweis(),
                      QString::fromUtf8("„%1“ nicht gefunden").arg(QString::fromUtf8(f.text)));
        }
    }
}

TEST_F(SuchenTest, FilterKeepsOriginalRowNumbersAndIsCopiedAsShown) {
    ASSERT_TRUE(Filtert(1, "apfel", false, false));
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->CellText(0, 1), "2");
    EXPECT_EQ(grid->CellText(0, 2), "4");
    EXPECT_EQ(grid->CellText(1, 2), "Kiwi ");
    EXPECT_TRUE(fenster->Ort().contains("Filter: 2 von 4 Zeilen"));
    Markiere(1, 1, 2, 2);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("MÖHRE\tapfel\nKiwi \tApfel\n"));
    // Find looks at the shown lines only.
    leiste->SetText("7");
    grid->SetRow(1);
    EXPECT_TRUE(Sucht(true));
    EXPECT_EQ(Zelle(), std::make_pair(3, 1));

    // A second condition on another column narrows further.
    ASSERT_TRUE(Filtert(0, QString::fromUtf8("KIWI"), true, false));
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->CellText(0, 1), "4");
    EXPECT_EQ(fenster->FilterTexte(), QStringList({QString::fromUtf8("800102 enthält „apfel“"),
                                                   QString::fromUtf8("800101 ist gleich „KIWI“")}));
    const QStringList ort = fenster->Ort();
    EXPECT_TRUE(ort.contains("Zeile 4 von 4")) << ort.join('|').toStdString();
    EXPECT_TRUE(ort.contains("Dateizeile 6")) << ort.join('|').toStdString();
    EXPECT_TRUE(ort.contains("Filter: 1 von 4 Zeilen"));

    // Nothing left: no row at all.
    ASSERT_TRUE(Filtert(2, "x", false, false));
    EXPECT_EQ(grid->RowCount(), 1);

    fenster->FilterAufheben();
    EXPECT_FALSE(fenster->Gefiltert());
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->CellText(0, 3), "3");

    // Another entity clears the filter.
    ASSERT_TRUE(Filtert(1, "apfel", false, false));
    fenster->Felder()->setCurrentIndex(fenster->Felder()->model()->index(1, 0));
    EXPECT_FALSE(fenster->Gefiltert());
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->CellText(1, 1), "abc");
}

// Filter text is taken in the set the window shows: "BŐR" finds "Bőrek" in a
// Windows-1250 file, case folded by that set, and nothing in Windows-1252,
// which has no Ő.
TEST_F(SuchenTest, FilterFollowsTheSetChosen) {
    Oeffne("DH00001100800105050\r\nVN000011B\xf5rek\r\nVN000011Birne\r\nZN\r\n", PosixFileLayer(),
           "w.ads");
    fenster->SetZeichensatzWahl(TZeichensatz::Cp1250);
    ASSERT_TRUE(Filtert(0, QString::fromUtf8("BŐR"), false, false));
    EXPECT_EQ(grid->RowCount(), 2);
    ASSERT_TRUE(Filtert(0, QString::fromUtf8("BŐR"), false, true));  // case matters
    EXPECT_EQ(grid->RowCount(), 1);
    fenster->FilterAufheben();
    fenster->SetZeichensatzWahl(TZeichensatz::Cp1252);
    ASSERT_TRUE(Filtert(0, QString::fromUtf8("BŐR"), false, false));
    EXPECT_EQ(grid->RowCount(), 1);
}

TEST_F(SuchenTest, GoToValueLineOrFileLine) {
    struct TFall {
        std::uint64_t nr;
        bool datei;
        int row;              // expected current row where it works
        const char* meldung;  // else part of the message
    } const faelle[] = {
        {3, false, 3, ""},
        {4, false, 4, ""},
        {5, true, 3, ""},
        {2, true, 1, ""},
        {0, false, 0, "Zeile 0 gibt es nicht: die Entität 000011 hat die Zeilen 1 bis 4."},
        {9, false, 0, "Zeile 9 gibt es nicht"},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.nr) + (f.datei ? " Datei" : " Wert"));
        grid->SetCol(2);
        grid->SetRow(2);
        const QString meldung = fenster->GeheZu(f.nr, f.datei);
        if (f.row > 0) {
            EXPECT_TRUE(meldung.isEmpty()) << meldung.toStdString();
            EXPECT_EQ(Zelle(), std::make_pair(2, f.row));
            EXPECT_EQ(fenster->focusWidget(), grid);
        } else {
            EXPECT_TRUE(meldung.startsWith(QString::fromUtf8(f.meldung))) << meldung.toStdString();
            EXPECT_EQ(Zelle(), std::make_pair(2, 2));
        }
    }
    ASSERT_TRUE(Filtert(1, "apfel", false, false));
    EXPECT_EQ(fenster->GeheZu(1, false), "Zeile 1 ist ausgefiltert.");
    EXPECT_EQ(fenster->GeheZu(6, true), "");
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->CellText(0, grid->Row()), "4");
    // A value line of another entity shows that entity.
    EXPECT_EQ(fenster->GeheZu(9, true), "");
    EXPECT_EQ(fenster->AktEntitaet(), 1);
    EXPECT_EQ(grid->Row(), 1);
    // A line no grid shows (the definition) shows in the file's lines.
    EXPECT_FALSE(fenster->ZeilenAnsicht());
    EXPECT_EQ(fenster->GeheZu(1, true), "");
    EXPECT_TRUE(fenster->ZeilenAnsicht());
}

TEST_F(SuchenTest, ExportEqualsTheCommandLineAndRefusesTheOpenFile) {
    const std::string csv = scratch.Path() + "/e.csv";
    EXPECT_EQ(Exportiert(csv, false, false), "");
    EXPECT_EQ(Inhalt(csv), CliCsv(1));

    // JSON: the command line's first entity.
    const std::string json = scratch.Path() + "/e.json";
    EXPECT_EQ(Exportiert(json, true, false), "");
    std::ostringstream out, err;
    ASSERT_EQ(ExportMain({pfad}, out, err, PosixFileLayer()), 0);
    const QJsonArray alle = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).array();
    const QJsonArray eine =
        QJsonDocument::fromJson(QByteArray::fromStdString(Inhalt(json))).array();
    ASSERT_EQ(eine.size(), 1);
    EXPECT_EQ(eine[0], alle[0]);

    // The selected cells of a filtered view.
    ASSERT_TRUE(Filtert(1, "apfel", false, false));
    Markiere(2, 1, 3, 2);
    EXPECT_EQ(Exportiert(csv, false, true), "");
    EXPECT_EQ(Inhalt(csv),
              "\xEF\xBB\xBF"
              "800102;800103\r\napfel;  7 \r\nApfel;  7 \r\n");

    // The open file is never written to, whatever name it goes by.
    const std::string vorher = Inhalt(pfad);
    const QString nein = Exportiert(scratch.Path() + "/./f.ads", false, false);
    EXPECT_TRUE(nein.contains(QString::fromUtf8("ist die geöffnete Datei"))) << nein.toStdString();
    EXPECT_EQ(Inhalt(pfad), vorher);
    // Nothing is left beside the exports.
    EXPECT_EQ(QDir(QString::fromStdString(scratch.Path()))
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"e.csv", "e.json", "f.ads"}));
    const QString fehlt = Exportiert(scratch.Path() + "/fehlt/x.csv", false, false);
    EXPECT_TRUE(fehlt.contains("x.csv")) << fehlt.toStdString();
}

TEST_F(SuchenTest, GridContextMenuOffersTheCommands) {
    QMenu menu;
    emit grid->KontextMenue(&menu);
    QStringList texte;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) texte << a->text() + (a->isEnabled() ? "" : " (aus)");
    EXPECT_EQ(texte, QStringList({QString::fromUtf8("Suchen…"), QString::fromUtf8("Filter…"),
                                  "Filter aufheben (aus)", QString::fromUtf8("Gehe zu Zeile…"),
                                  "Aufsteigend sortieren", "Absteigend sortieren",
                                  "Reihenfolge der Datei (aus)", QString::fromUtf8("Exportieren…"),
                                  QString::fromUtf8("Feldstatistik dieser Spalte…"),
                                  QString::fromUtf8("Feldstatistik aller Felder…")}));
    // Commands run once the menu's own handling has returned.
    menu.actions().at(1)->trigger();  // after the separator
    EXPECT_FALSE(leiste->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(leiste->isVisible());
}

// Filter, lift and export from the grid's context menu, chosen with the
// keyboard, again and again: the menu goes away while the commands' dialogs
// and work run, and nothing touches it afterwards.
TEST_F(SuchenTest, ContextMenuThroughFilterLiftAndExportAgainAndAgain) {
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        grid->SetCol(2);
        grid->SetRow(1);
        QMenu* menu = KontextMenue();
        ASSERT_NE(menu, nullptr);
        {
            TAntwort<TFilterDialog> filter([](TFilterDialog* d) {
                d->Eingabe()->setText("apfel");
                d->accept();
            });
            Waehle(menu, QString::fromUtf8("Filter…"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return filter.seen == 1; }));
        }
        ASSERT_TRUE(Fertig(*fenster));
        ASSERT_TRUE(fenster->Gefiltert());
        EXPECT_EQ(grid->RowCount(), 3);

        menu = KontextMenue();
        ASSERT_NE(menu, nullptr);
        Waehle(menu, "Filter aufheben");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->Gefiltert(); }));
        EXPECT_EQ(grid->RowCount(), 5);

        const std::string ziel = scratch.Path() + "/k" + std::to_string(runde) + ".csv";
        menu = KontextMenue();
        ASSERT_NE(menu, nullptr);
        {
            TAntwort<QFileDialog> datei([&](QFileDialog* d) {
                d->selectFile(QString::fromStdString(ziel));
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            });
            Waehle(menu, QString::fromUtf8("Exportieren…"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return datei.seen == 1; }));
        }
        ASSERT_TRUE(Fertig(*fenster));
        EXPECT_EQ(Inhalt(ziel), CliCsv(1));
    }
}

// Long runs stop on Esc; the window stays as it was, and nothing is left
// where an export was stopped.
TEST_F(SuchenTest, EscStopsSearchFilterExportAndCopy) {
    // Five fields of 20 characters: a copy of all cells is work of its own.
    std::string datei = "DH000011";
    for (int f = 1; f <= 5; ++f) datei += "0080010" + std::to_string(f) + "200";
    datei += "\r\n";
    const std::string wert(100, 'A');
    for (int i = 0; i < 20000; ++i) datei += "VN000011" + wert + "\r\n";
    files.emplace(1 << 20);
    Oeffne(datei, *files, "g.ads");
    // Every read back is slow.
    files->onReadAt_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    const auto esc = [this] {
        ASSERT_TRUE(fenster->Arbeitet());
        QTest::keyClick(grid, Qt::Key_Escape);
        ASSERT_TRUE(Fertig(*fenster));
    };

    fenster->SuchLeiste()->SetText("B");
    ASSERT_TRUE(fenster->SucheWeiter(true));
    esc();
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(fenster->SuchLeiste()->Hinweis(), "Suche abgebrochen");

    ASSERT_TRUE(fenster->FilterHinzu(0, "A", false, false));
    esc();
    EXPECT_FALSE(fenster->Gefiltert());
    EXPECT_EQ(meldungen.last().at(0).toString(), "Filter abgebrochen");

    EXPECT_EQ(fenster->ExportiereNach(scratch.Path() + "/x.csv", false, false), "");
    esc();
    EXPECT_EQ(meldungen.last().at(0).toString(), "Export abgebrochen");
    EXPECT_EQ(QDir(QString::fromStdString(scratch.Path())).entryList(QDir::Files | QDir::Hidden),
              QStringList({"f.ads", "g.ads"}));

    QGuiApplication::clipboard()->setText("vorher");
    grid->SelectAll();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    esc();
    EXPECT_EQ(meldungen.last().at(0).toString(), "Kopieren abgebrochen");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
}

// Copying a large selection is work of its own and ends on the clipboard.
TEST_F(SuchenTest, LargeCopyRunsAsWorkAndEndsOnTheClipboard) {
    std::string datei = "DH00001100800101050\r\n";
    for (int i = 0; i < 120000; ++i)
        datei += "VN000011" + std::to_string(10000 + i % 90000) + "\r\n";
    Oeffne(datei, PosixFileLayer(), "k.ads");
    grid->SelectAll();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Fertig(*fenster));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.count(u'\n'), 120000);
    EXPECT_TRUE(text.startsWith("10000\n10001\n"));
}

// The place of the current cell, as the main window's status bar shows it.
QString Ort(const THauptDlg& haupt) {
    const QList<QLabel*> felder = haupt.statusBar()->findChildren<QLabel*>();
    return felder.size() == 1 ? felder.front()->text() : QStringLiteral("(kein Ortsfeld)");
}

// The main window's commands reach the viewer in front; its status bar follows
// the current cell.
TEST(SuchenHaupt, ShortcutsAndStatusBar) {
    TScratch scratch;
    const std::string pfad = scratch.Write("h.ads", kDatei);
    auto haupt = std::make_unique<THauptDlg>(std::vector<std::string>{pfad}, PosixFileLayer());
    haupt->showMaximized();
    haupt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
    ASSERT_EQ(haupt->Betrachter().size(), 1);
    TTalvoBetrachter* b = haupt->Betrachter().first();
    TTextGrid* grid = b->AnzeigeGrid();
    ASSERT_TRUE(Fertig(*b));
    EXPECT_EQ(Ort(*haupt), QString::fromUtf8("Entität 000011   Zeile 1 von 4   Feld 800101   "
                                             "Dateizeile 2   Windows-1252"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(b->SuchLeiste()->isVisible());
    QTest::keyClicks(b->SuchLeiste()->Eingabe(), "7");
    const auto f3 = [&](Qt::KeyboardModifiers mod = {}) {
        QTest::keyClick(b->SuchLeiste()->Eingabe(), Qt::Key_F3, mod);
        ASSERT_TRUE(Fertig(*b));
    };
    f3();
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(Ort(*haupt), QString::fromUtf8("Entität 000011   Zeile 2 von 4   Feld 800103   "
                                             "Dateizeile 3   Windows-1252"));
    f3();
    EXPECT_EQ(grid->Row(), 4);
    f3();
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(haupt->statusBar()->currentMessage(), "Ende erreicht, Suche am Anfang fortgesetzt");
    f3(Qt::ShiftModifier);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(Ort(*haupt), QString::fromUtf8("Entität 000011   Zeile 4 von 4   Feld 800103   "
                                             "Dateizeile 6   Windows-1252"));
    EXPECT_FALSE(haupt->EditFilterOffItem->isEnabled());
    ASSERT_TRUE(b->FilterHinzu(2, "7", true, false));
    ASSERT_TRUE(Fertig(*b));
    EXPECT_TRUE(haupt->EditFilterOffItem->isEnabled());
    EXPECT_TRUE(Ort(*haupt).endsWith("Filter: 2 von 4 Zeilen   Windows-1252"));
    haupt->EditFilterOffItem->trigger();
    EXPECT_FALSE(b->Gefiltert());
    haupt.reset();
}

}  // namespace
