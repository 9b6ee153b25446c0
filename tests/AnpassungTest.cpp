// A window that adapts: zoom of the viewer's panes, kept; the main window's
// place, kept; the empty main window says how to open a file and takes a drop;
// the manual from the help menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FensterHilfe.h"
#include "ModalAntwort.h"
#include "Orv_ini.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TTreeView.h"
#include "Talvo_Handbuch.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_Sprache.h"
#include "Talvo_VergleichsFenster.h"
#include "Talvo_VergleichsGrid.h"
#include "Talvo_Zoom.h"
#include "Talvo_main.h"

namespace {

// Two entities; the second's field is wider, so its columns are measured anew.
const std::string kZwei =
    "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n"
    "DH0000220080020103000800203020\r\nVN000022AAABB\r\nVN000022CCCDD\r\nZN\r\n";

// Drives the real main window. The settings outlive a window, so every test begins and ends with
// zoom 100 and no stored place, whatever the test before it left.
class Anpassung : public ::testing::Test {
  protected:
    void SetUp() override {
        IniDatei().WriteString("Setup", "Zoom", "100");
        IniDatei().WriteString("Setup", "Fensterlage", "");
    }
    void TearDown() override {
        // The window goes before the settings are put back, so that nothing it may store on its
        // way out outlasts the test.
        haupt.reset();
        IniDatei().WriteString("Setup", "Zoom", "100");
        IniDatei().WriteString("Setup", "Fensterlage", "");
        QApplication::processEvents();
    }
    // Stands for one start of the program with args as its command line. Calling it again after
    // haupt.reset() is how the tests show what was kept. It returns void because the ASSERT macros
    // require that.
    void Start(std::vector<std::string> args) {
        haupt = std::make_unique<THauptDlg>(std::move(args), PosixFileLayer());
        haupt->Anzeigen();
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        for (TTalvoBetrachter* b : haupt->Betrachter()) ASSERT_TRUE(Fertig(*b));
    }
    // Needs a window, so Start has to come first; Erster needs one started with a file as well.
    [[nodiscard]] TZoom& Zoom() const { return *haupt->findChild<TZoom*>(); }
    [[nodiscard]] TTalvoBetrachter& Erster() const { return *haupt->Betrachter().at(0); }
    TScratch scratch;
    std::unique_ptr<THauptDlg> haupt;
};

TEST_F(Anpassung, ZoomScalesGridTreeAndReportAndIsKeptForTheNextStart) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a});
    TSichtGrid* grid = Erster().AnzeigeGrid();
    // The width at 100 percent, kept as the base for the comparison after zooming.
    const int spalte = grid->ColWidths(1);
    EXPECT_EQ(grid->font().pixelSize(), 11);
    EXPECT_EQ(grid->DefaultRowHeight(), 18);
    EXPECT_EQ(Zoom().Prozent(), 100);

    // 100 → 110 → 125.
    Zoom().GroesserAktion()->trigger();
    Zoom().GroesserAktion()->trigger();
    EXPECT_EQ(Zoom().Prozent(), 125);
    EXPECT_EQ(IniDatei().ReadString("Setup", "Zoom", ""), "125");
    // Sizes are rounded to whole pixels: 11 * 1.25 = 13.75 gives 14, and the row height 18 * 1.25
    // = 22.5 gives 23.
    EXPECT_EQ(grid->font().pixelSize(), 14);
    EXPECT_EQ(grid->DefaultRowHeight(), 23);
    // Allows 2 pixels, because the column is measured from a whole-pixel character width plus a
    // fixed margin, as the formula further down shows, and not scaled itself.
    EXPECT_NEAR(grid->ColWidths(1), spalte * 1.25, 2);
    EXPECT_EQ(Erster().Felder()->font().pixelSize(), 14);
    EXPECT_EQ(Erster().PruefAnsicht()->Liste()->font().pixelSize(), 16);  // from 13
    // An entity shown later is measured in the new font.
    const int einheit = grid->TextWidth("_");
    EXPECT_GT(einheit, 6);
    // Selects the second entity in the tree, which makes the grid lay out its columns again.
    Erster().Felder()->setCurrentIndex(Erster().Felder()->model()->index(1, 0));
    QApplication::processEvents();
    // One character more than the column's width, times the character width, plus 10 pixels. At 8
    // pixels a character, a width of 3 would give 8 * 4 + 10 = 42.
    EXPECT_EQ(grid->ColWidths(1),
              einheit * (static_cast<int>(Erster().Sicht().Spaltenbreite(0)) + 1) + 10);

    // A comparison window takes the level too, its grid and its tree.
    haupt->OeffneVergleich(a, a);
    QApplication::processEvents();
    TVergleichsFenster* vergleich = haupt->findChild<TVergleichsFenster*>();
    ASSERT_NE(vergleich, nullptr);
    EXPECT_EQ(vergleich->findChild<TVergleichsGrid*>()->font().pixelSize(), 14);
    EXPECT_EQ(vergleich->findChild<TVergleichsGrid*>()->DefaultRowHeight(), 23);
    const QTreeView* baum = vergleich->findChild<QTreeView*>();
    // The tree's font before zooming, which the zoom keeps in this property. Its size is read and
    // not written down here, as the tree does not start from the grid's 11.
    const int grund = baum->property("talvoZoomSchrift").value<QFont>().pixelSize();
    // pixelSize() is -1 for a font given in points, which would make the comparison below
    // meaningless.
    EXPECT_GT(grund, 0);
    EXPECT_EQ(baum->font().pixelSize(), static_cast<int>(std::lround(grund * 1.25)));
    // Lets the comparison finish before haupt.reset() takes its window away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vergleich->Laeuft(); }));

    // The next start shows its windows at the level kept.
    haupt.reset();
    Start({a});
    EXPECT_EQ(Zoom().Prozent(), 125);
    EXPECT_EQ(Erster().AnzeigeGrid()->font().pixelSize(), 14);
    EXPECT_EQ(Erster().AnzeigeGrid()->DefaultRowHeight(), 23);
    // Going back must restore the exact sizes of the start, without rounding left over from 125
    // percent.
    Zoom().NormalAktion()->trigger();
    EXPECT_EQ(Erster().AnzeigeGrid()->font().pixelSize(), 11);
    EXPECT_EQ(Erster().AnzeigeGrid()->DefaultRowHeight(), 18);
    EXPECT_EQ(Erster().Felder()->font().pixelSize(), 11);
    EXPECT_EQ(IniDatei().ReadString("Setup", "Zoom", ""), "100");
}

TEST_F(Anpassung, KeysAndTheWheelWithCtrlZoom) {
    Start({scratch.Write("a.ads", kZwei)});
    QTest::keyClick(haupt.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 110);
    QTest::keyClick(haupt.get(), Qt::Key_Minus, Qt::ControlModifier);
    // Pressed twice: the first takes 110 back to 100, the second reaches 90.
    QTest::keyClick(haupt.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 90);
    QTest::keyClick(haupt.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 100);

    QWidget* ort = Erster().AnzeigeGrid()->viewport();
    // Sends a wheel event straight to ort. It is captured by reference, so pointing ort at the
    // tree further down redirects the same helper. The angle counts eighths of a degree, 120 being
    // one notch of a common wheel.
    auto rad = [&](int winkel, Qt::KeyboardModifiers tasten) {
        const QPointF p(20, 20);
        QWheelEvent e(p, ort->mapToGlobal(p), {}, QPoint(0, winkel), Qt::NoButton, tasten,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(ort, &e);
    };
    rad(120, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 110);
    // A touchpad's small steps add up to a notch.
    rad(-60, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 110);
    // With the -60 still pending this makes -240, two notches down: 110, 100, 90.
    rad(-180, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 90);
    // Without Ctrl the wheel scrolls.
    rad(-120, Qt::NoModifier);
    EXPECT_EQ(Zoom().Prozent(), 90);
    // Over the tree too.
    ort = Erster().Felder()->viewport();
    rad(120, Qt::ControlModifier);
    EXPECT_EQ(Zoom().Prozent(), 100);
}

TEST_F(Anpassung, LevelsStayInRange) {
    Start({});
    // The percentage asked for, the level expected, and whether zooming in and out must still be
    // possible there.
    struct TFall {
        int gewollt, stufe;
        bool groesser, kleiner;
    };
    // Values outside the range stop at 50 or 300, where the action leading further is disabled.
    // Between levels the nearer wins: 130 is 5 from 125 but 20 from 150.
    for (const TFall f :
         {TFall{100, 100, true, true}, TFall{10, 50, true, false}, TFall{1000, 300, false, true},
          TFall{130, 125, true, true}, TFall{-5, 50, true, false}}) {
        Zoom().SetProzent(f.gewollt);
        EXPECT_EQ(Zoom().Prozent(), f.stufe) << f.gewollt;
        EXPECT_EQ(Zoom().GroesserAktion()->isEnabled(), f.groesser) << f.gewollt;
        EXPECT_EQ(Zoom().KleinerAktion()->isEnabled(), f.kleiner) << f.gewollt;
    }
    // A level edited by hand in the file lands on the nearest.
    haupt.reset();
    // 140 is 10 away from 150 and 15 from 125.
    IniDatei().WriteString("Setup", "Zoom", "140");
    Start({});
    EXPECT_EQ(Zoom().Prozent(), 150);
    haupt.reset();
    // Text that is no number counts as 100.
    IniDatei().WriteString("Setup", "Zoom", "groß");
    Start({});
    EXPECT_EQ(Zoom().Prozent(), 100);
}

TEST_F(Anpassung, TheMainWindowComesBackWhereItWasLeft) {
    Start({});
    // Without a stored place the window starts maximized.
    EXPECT_TRUE(haupt->isMaximized());
    // Has to leave the maximized state first, so that the geometry set next is that of a normal
    // window.
    haupt->showNormal();
    const QRect lage(130, 90, 700, 500);
    haupt->setGeometry(lage);
    QApplication::processEvents();
    // Closing is what stores the place, as the next check shows before the window is destroyed.
    haupt->close();
    EXPECT_FALSE(IniDatei().ReadString("Setup", "Fensterlage", "").empty());
    haupt.reset();
    Start({});
    EXPECT_FALSE(haupt->isMaximized());
    EXPECT_EQ(haupt->geometry(), lage);

    // Maximized stays maximized.
    haupt->showMaximized();
    QApplication::processEvents();
    // Leaves by the menu this time, so that both ways out are seen to store the state.
    haupt->FileExitItem->trigger();
    haupt.reset();
    Start({});
    EXPECT_TRUE(haupt->isMaximized());
}

TEST_F(Anpassung, TheEmptyAreaSaysHowToOpenAFileAndTakesOneDroppedOnIt) {
    Start({});
    auto* hinweis = haupt->Mdi()->findChild<QLabel*>(QStringLiteral("LeerHinweis"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().contains(QStringLiteral("Datei › Öffnen")));
    EXPECT_TRUE(hinweis->text().contains(
        QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText)));
    // The label fills the whole viewport, so a drop on any spot of the empty area meets it.
    EXPECT_EQ(hinweis->geometry(), haupt->Mdi()->viewport()->rect());

    // Dropped on the middle of the area, where the sentence is, as the window
    // system hands it over: to the window, which finds the widget that takes it.
    const std::string a = scratch.Write("a.ads", kZwei);
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(a))});
    QWindow* fenster = haupt->windowHandle();
    ASSERT_NE(fenster, nullptr);
    const QPoint mitte =
        haupt->Mdi()->viewport()->mapTo(haupt.get(), haupt->Mdi()->viewport()->rect().center());
    // The sentence lies there, but lets the drop through to the area.
    ASSERT_TRUE(hinweis->geometry().contains(haupt->Mdi()->viewport()->rect().center()));
    // childAt() passes over widgets that are transparent to the mouse, so it finds the viewport
    // although the label lies above it.
    ASSERT_EQ(haupt->childAt(mitte), haupt->Mdi()->viewport());
    // The enter event has to come first: Qt hands the drop to the widget that accepted the drag.
    QDragEnterEvent enter(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fenster, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(mitte), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fenster, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Waits for the viewer, since the file need not be open yet when the drop event returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt->Betrachter().size() == 1; }));
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), a);
    QApplication::processEvents();
    EXPECT_FALSE(hinweis->isVisible());

    // The last window gone, it says so again.
    haupt->FileCloseItem->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt->Mdi()->subWindowList().isEmpty(); }));
    EXPECT_TRUE(hinweis->isVisible());
}

TEST_F(Anpassung, TheManualIsShownOrTheMessageSaysHowToReadIt) {
    Start({});
    QAction* handbuch = nullptr;
    // Looks the entry up by its visible German texts, "&" included, so this depends on the
    // interface being German.
    for (QAction* m : haupt->menuBar()->actions())
        if (m->menu() && m->text() == QStringLiteral("&Hilfe"))
            for (QAction* a : m->menu()->actions())
                if (a->text() == QStringLiteral("&Handbuch")) handbuch = a;
    ASSERT_NE(handbuch, nullptr);
    EXPECT_TRUE(handbuch->isEnabled());
    EXPECT_EQ(handbuch->shortcut(), QKeySequence(Qt::Key_F1));

    // Without man: the message names the command for a terminal.
    QString meldung;
    {
        // Set up before the call, because the message box is modal and has to be answered while
        // ZeigeHandbuch is still running. The text is copied out for the checks after the box is
        // gone.
        TAntwort<QMessageBox> antwort([&](QMessageBox* box) {
            meldung = box->text();
            box->accept();
        });
        // A path that does not exist stands for a system without man.
        ZeigeHandbuch(haupt.get(), QStringLiteral("/kein/man"));
    }
    EXPECT_TRUE(meldung.contains(QStringLiteral("man talvo"))) << meldung.toStdString();
    EXPECT_TRUE(HandbuchText(QStringLiteral("/kein/man")).isEmpty());

    // With man, the build's own page in the language of the interface, as
    // plain text: German under German.
    if (!QFileInfo(QStringLiteral("/usr/bin/man")).isExecutable()) GTEST_SKIP() << "no man";
    QString text;
    {
        TAntwort<THandbuchDialog> seite([&](THandbuchDialog* d) {
            text = d->findChild<QPlainTextEdit*>()->toPlainText();
            d->reject();
        });
        handbuch->trigger();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("TASTEN"))) << text.left(200).toStdString();
    // Both spellings are accepted, as man may write the arrow in plain ASCII, depending on the
    // character set.
    EXPECT_TRUE(text.contains(QStringLiteral("Hilfe → Handbuch")) ||
                text.contains(QStringLiteral("Hilfe -> Handbuch")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("KEYS")));
    // man can mark bold and underlined text by overstriking with backspaces, which must not reach
    // the dialog.
    EXPECT_FALSE(text.contains(u'\b'));

    // English under English, and German again after it.
    struct Deutsch {
        ~Deutsch() { SpracheEinrichten(QStringLiteral("de"), true); }
    } zurueck;
    SpracheEinrichten(QStringLiteral("en"), true);
    // Read without the dialog this time: the text follows the active language with the same window
    // still open.
    const QString englisch = HandbuchText();
    EXPECT_TRUE(englisch.contains(QStringLiteral("KEYS"))) << englisch.left(200).toStdString();
    EXPECT_TRUE(englisch.contains(QStringLiteral("Help → Manual")) ||
                englisch.contains(QStringLiteral("Help -> Manual")))
        << englisch.toStdString();
    EXPECT_FALSE(englisch.contains(QStringLiteral("TASTEN")));
    SpracheEinrichten(QStringLiteral("de"), true);
    EXPECT_TRUE(HandbuchText().contains(QStringLiteral("TASTEN")));
}

}  // namespace
