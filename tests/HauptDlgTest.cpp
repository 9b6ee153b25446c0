/*
 * Tests the main window through its public actions, events and helper methods, with temporary
 * files, a running Qt event loop and a file layer that can be made to fail. A test writes its
 * files, opens the window through the fixture, which returns once the files have been read, and
 * then compares windows, menus, tree rows and status bar text. Modal boxes would block a test, so
 * a TAntwort object has to exist before the call that raises one. The settings file is shared
 * between tests, so those that change it put its switches back. The last two tests cover the error
 * box and text helpers without a main window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "EInOutError.h"
#include "FensterHilfe.h"
#include "ModalAntwort.h"
#include "Orv_ini.h"
#include "TAnimate.h"
#include "TApplication.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TMeldeLeiste.h"
#include "TSpeedButton.h"
#include "TTreeView.h"
#include "Talvo_SichtGrid.h"
#include "Talvo_VergleichsFenster.h"
#include "Talvo_main.h"

namespace {

// Two entities. After DH and the six characters of the entity, a field takes eleven characters:
// 00800201030 is expected in the tree as 800201,3,0 and 00800203020 as 800203,2,0. The values fit
// these lengths, so AAABB is three characters and then two. The first entity, up to and including
// its ZN line, is 21 + 15 + 4 = 40 bytes long.
const std::string kZwei =
    "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n"
    "DH0000220080020103000800203020\r\nVN000022AAABB\r\nVN000022CCCDD\r\nZN\r\n";

// The text, title, icon and buttons of an error box, then OK.
struct TBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The number of buttons, not which ones they are.
    int buttons = 0;
};
// The contents are copied while the box is still open, so the result can be checked after the box
// has gone. A test hands this to TAntwort, because the call that shows the box does not come back
// until it is answered.
TBox Beantworte(QMessageBox* box) {
    TBox b{box->text(), box->windowTitle(), box->icon(), static_cast<int>(box->buttons().size())};
    box->accept();
    return b;
}

// Reads of the files named fail with EIO once `bytes` of them have been read;
// every other file reads normally.
class TFehlerIn final : public TRealFiles {
  public:
    TFehlerIn(std::set<std::string> kaputt, std::size_t bytes)
        : kaputt_(std::move(kaputt)), bytes_(bytes) {}
    // The budget belongs to the open descriptor, not to the path, so a file opened a second time
    // gets its full `bytes` again. The entry is made before the descriptor is handed out, so no
    // read can miss it.
    int OpenRead(const std::string& path) override {
        const int fd = PosixFileLayer().OpenRead(path);
        const std::lock_guard lock(mutex_);
        if (fd >= 0 && kaputt_.count(path)) rest_[fd] = bytes_;
        return fd;
    }
    // Files are read on threads of their own, several at once.
    ssize_t Read(int fd, char* buffer, std::size_t size) override {
        // The lock is held through the real read as well, since `it` points into the map, which
        // other threads change when they open and close files.
        const std::lock_guard lock(mutex_);
        const auto it = rest_.find(fd);
        if (it == rest_.end()) return PosixFileLayer().Read(fd, buffer, size);
        // Errors come back as a negative errno, not through errno itself.
        if (it->second == 0) return -EIO;
        // The read is cut to what is left of the budget, so the failure falls exactly on the
        // limit: with 40 bytes and a large buffer, the first read gives at most 40 and the read
        // after the 40th byte gives -EIO.
        const ssize_t got = PosixFileLayer().Read(fd, buffer, std::min(size, it->second));
        // An error or end of file leaves the budget alone; a negative result cast to size_t would
        // wreck it.
        if (got > 0) it->second -= static_cast<std::size_t>(got);
        return got;
    }
    void Close(int fd) override {
        {
            // The entry must go before the descriptor is closed. Once closed, the number can be
            // given to another thread's OpenRead at once, and erasing afterwards would remove the
            // budget of that new file.
            const std::lock_guard lock(mutex_);
            rest_.erase(fd);
        }
        PosixFileLayer().Close(fd);
    }

  private:
    // Guards rest_. The other two members are set in the constructor and only read after that.
    std::mutex mutex_;
    std::set<std::string> kaputt_;
    std::size_t bytes_;
    // Bytes left before the failure, by descriptor. A descriptor without an entry belongs to a
    // file that reads normally.
    std::map<int, std::size_t> rest_;
};

// Holds the window under test and the directory for its files. Members are destroyed in reverse
// order, so the window goes first, then the file layer it reads through, then the directory.
class HauptDlgTest : public ::testing::Test {
  protected:
    // Shows the main window and waits for its first activation, or, where that
    // raises an error, for the box to have been answered.
    void Start(std::vector<std::string> args, TFileLayer& files = PosixFileLayer(),
               const std::function<bool()>& fertig = {}) {
        haupt = std::make_unique<THauptDlg>(std::move(args), files);
        haupt->Anzeigen();
        // An empty function counts as false and selects the wait for activation. A test that
        // expects error boxes passes a condition instead, because a modal box takes the activation
        // away from the main window.
        if (fertig) {
            ASSERT_TRUE(QTest::qWaitFor(fertig));
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        }
        // Tests may look at trees and status bar straight after Start because of this wait. An
        // ASSERT that fails in here ends this helper, not the test that called it.
        AlleGelesen();
    }
    // Waits until every window has read its file.
    void AlleGelesen() {
        // The pass through the event loop afterwards delivers what the end of the reading has
        // queued for the windows.
        for (TTalvoBetrachter* b : haupt->Betrachter()) ASSERT_TRUE(Fertig(*b));
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window is taken down here and not left to the destructor, so that its closing events
        // still run and the check below sees what remains.
        haupt.reset();
        QApplication::processEvents();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](QWidget* w) { return w->isVisible(); }));
    }
    // Takes the Close command as the measure and expects the other commands that need a viewer
    // window to be in the same state. A command that differs is reported as a failure here, so the
    // return value speaks for the whole group.
    [[nodiscard]] bool CommandsEnabled() const {
        const bool e = haupt->FileCloseItem->isEnabled();
        for (QAction* a :
             {haupt->WindowCascadeItem, haupt->WindowTileItem, haupt->WindowArrangeItem,
              haupt->WindowMinimizeItem, haupt->FilePruefenItem, haupt->FileExportItem,
              haupt->EditFindItem, haupt->EditFindNextItem, haupt->EditFindPrevItem,
              haupt->EditFilterItem, haupt->EditGotoItem, haupt->ViewZeilenItem})
            EXPECT_EQ(a->isEnabled(), e);
        EXPECT_EQ(haupt->FileReloadItem->isEnabled(), e);
        EXPECT_EQ(haupt->ViewUnderscoreItem->isEnabled(), e);
        EXPECT_EQ(haupt->btnClose->isEnabled(), e);
        EXPECT_EQ(haupt->sbUnterstrich->isEnabled(), e);
        return e;
    }

    TScratch scratch;
    std::unique_ptr<TFileLayer> faulty;  // outlives the windows that read through it
    std::unique_ptr<THauptDlg> haupt;
};

TEST_F(HauptDlgTest, MenuAndToolBar) {
    Start({});
    EXPECT_EQ(haupt->windowTitle(), "Talvo-Betrachter");
    EXPECT_TRUE(haupt->isMaximized());
    QStringList menus;
    for (QAction* a : haupt->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Fenster", "&Hilfe"}));
    QStringList datei;
    // Actions without text, such as separators, appear as empty strings, so the lists check the
    // grouping as well as the order.
    for (QAction* a : haupt->menuBar()->actions()[0]->menu()->actions()) datei << a->text();
    EXPECT_EQ(datei,
              QStringList({"Ö&ffnen", "&Zuletzt geöffnet", "&Neu laden", "S&chließen", "",
                           "Daten&lexikon laden…", "Datenlexikon &entfernen",
                           "&Ordner der Datenlexika…", "Ordner der Datenlexika en&tfernen", "",
                           "&Prüfen", "E&xportieren…", "&Vergleichen mit…", "", "&Beenden"}));
    QStringList ansicht;
    for (QAction* a : haupt->menuBar()->actions()[2]->menu()->actions()) ansicht << a->text();
    EXPECT_EQ(ansicht,
              QStringList({"&Leerzeichen als Unterstrich", "&Werte aufbereiten", "&Zeichensatz", "",
                           "Zeilen der &Datei", QString::fromUtf8("Feld&statistik…"), "",
                           QString::fromUtf8("&Vergrößern"), "Ver&kleinern",
                           QString::fromUtf8("&Normale Größe"), "", "S&prache"}));
    EXPECT_TRUE(haupt->ViewZeilenItem->isCheckable());
    QStringList zeichensaetze;
    // The path by position is the third menu, then its third entry, the character sets. The
    // checked one is marked with a star, which shows that a single entry is checked and that it is
    // the automatic one.
    for (QAction* a : haupt->menuBar()->actions()[2]->menu()->actions()[2]->menu()->actions())
        zeichensaetze << a->text() + (a->isChecked() ? " *" : "");
    EXPECT_EQ(zeichensaetze,
              QStringList({"&Automatisch *", "&Windows-1252", "&UTF-8", "Windows-125&0",
                           "ISO-8859-&1", "ISO-8859-&2", "ISO-8859-1&5"}));
    EXPECT_EQ(haupt->ViewUnderscoreItem->text(), "&Leerzeichen als Unterstrich");
    EXPECT_TRUE(haupt->ViewUnderscoreItem->isCheckable());
    // The shortcut stands behind a tab in the expected text. Entries without a tab must have no
    // shortcut.
    const std::pair<QAction*, const char*> befehle[] = {
        {haupt->FilePruefenItem, "&Prüfen\tF7"},
        {haupt->FileExportItem, "E&xportieren…"},
        {haupt->EditFindItem, "&Suchen…\tCtrl+F"},
        {haupt->EditFindNextItem, "&Weitersuchen\tF3"},
        {haupt->EditFindPrevItem, "&Rückwärts suchen\tShift+F3"},
        {haupt->EditFilterItem, "&Filter…\tCtrl+Shift+F"},
        {haupt->EditFilterOffItem, "Filter &aufheben"},
        {haupt->EditGotoItem, "&Gehe zu Zeile…\tCtrl+G"},
        {haupt->ViewZeilenItem, "Zeilen der &Datei\tCtrl+L"},
    };
    for (const auto& [a, text] : befehle) {
        // QKeySequence::toString gives the portable form by default, so the comparison is with
        // Ctrl and not with the key name of the system's language.
        const QString mitTasten =
            a->shortcut().isEmpty() ? a->text() : a->text() + u'\t' + a->shortcut().toString();
        EXPECT_EQ(mitTasten, QString::fromUtf8(text));
    }
    EXPECT_EQ(haupt->FileOpenItem->text(), "Ö&ffnen");
    EXPECT_EQ(haupt->FileCloseItem->text(), "S&chließen");
    EXPECT_EQ(haupt->FileExitItem->text(), "&Beenden");
    EXPECT_EQ(haupt->WindowCascadeItem->text(), "Ü&berlappend");
    EXPECT_EQ(haupt->WindowTileItem->text(), "&Nebeneinander");
    EXPECT_EQ(haupt->WindowArrangeItem->text(), "&Symbole anordnen");
    EXPECT_EQ(haupt->WindowMinimizeItem->text(), "&Alle verkleinern");
    EXPECT_EQ(haupt->HelpAboutItem->text(), "Inf&o");
    EXPECT_EQ(haupt->ExitBtn->toolTip(), "Beenden");
    EXPECT_EQ(haupt->OpenBtn->toolTip(), "Öffnen");
    EXPECT_EQ(haupt->btnClose->toolTip(), "Schließen");
    EXPECT_EQ(haupt->sbUnterstrich->toolTip(), "Leerzeichen als Unterstrich");
    EXPECT_EQ(haupt->sbUnterstrich->text(), "Leerzeichen als Unterstrich");
    // Menu and tool bar share one action per command.
    EXPECT_EQ(haupt->ExitBtn->defaultAction(), haupt->FileExitItem);
    EXPECT_EQ(haupt->OpenBtn->defaultAction(), haupt->FileOpenItem);
    EXPECT_EQ(haupt->btnClose->defaultAction(), haupt->FileCloseItem);
    EXPECT_EQ(haupt->sbUnterstrich->defaultAction(), haupt->ViewUnderscoreItem);
    EXPECT_FALSE(haupt->OpenBtn->icon().isNull());
    // The shared action carries the icon for the tool button, so it has to be told not to show it
    // in the menu too.
    EXPECT_FALSE(haupt->FileOpenItem->isIconVisibleInMenu());
    ASSERT_NE(haupt->findChild<QStatusBar*>(), nullptr);
    // In its place, as wide as its text asks.
    EXPECT_EQ(haupt->sbUnterstrich->pos(), QPoint(84, 2));
    EXPECT_EQ(haupt->sbUnterstrich->width(), haupt->sbUnterstrich->sizeHint().width());
    // Opening must work without a viewer window, while the commands that act on one are off.
    EXPECT_TRUE(haupt->FileOpenItem->isEnabled());
    EXPECT_FALSE(CommandsEnabled());
}

TEST_F(HauptDlgTest, OpensCommandLineFilesInOrderAndSkipsMissing) {
    const std::string a = scratch.Write("a.ads", kZwei);
    const std::string b = scratch.Write("b.ads", kZwei);
    // Four arguments give two windows. The missing file and the directory are passed over without
    // a box and end up together in one status bar message, while the order of the files that do
    // open is kept.
    Start({a, scratch.Path() + "/fehlt.ads", scratch.Path(), b});
    EXPECT_EQ(haupt->statusBar()->currentMessage(),
              QString::fromStdString("Nicht gefunden: " + scratch.Path() +
                                     "/fehlt.ads; Ordner nicht geöffnet: " + scratch.Path()));
    const auto fenster = haupt->Betrachter();
    ASSERT_EQ(fenster.size(), 2);
    EXPECT_EQ(fenster[0]->Titel(), a);
    EXPECT_EQ(fenster[1]->windowTitle(), QString::fromStdString(b));
    EXPECT_EQ(haupt->Mdi()->ActiveChild(), fenster[1]);
    // Only the active child of an MDI frame is maximized at a time; the other one
    // comes back maximized when it is activated.
    EXPECT_TRUE(fenster[1]->isMaximized());
    haupt->Mdi()->setActiveSubWindow(fenster[0]);
    EXPECT_TRUE(fenster[0]->isMaximized());
    EXPECT_TRUE(CommandsEnabled());

    // The signal is emitted by hand, so the entries for the open windows are brought up to date
    // without popping up the menu. They are numbered from 1 in the order of opening.
    emit haupt->Window1->aboutToShow();
    QStringList listed;
    for (QAction* act : haupt->Window1->actions())
        if (act->text().contains(".ads")) listed << act->text();
    EXPECT_EQ(listed,
              QStringList({"&1 " + QString::fromStdString(a), "&2 " + QString::fromStdString(b)}));
}

TEST_F(HauptDlgTest, TreeShowsEntitiesAndFieldsCollapsed) {
    Start({scratch.Write("a.ads", kZwei)});
    TTreeView* tree = haupt->Betrachter().at(0)->Felder();
    const QAbstractItemModel* m = tree->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data(), "000011");
    const QModelIndex zweite = m->index(1, 0);
    EXPECT_EQ(zweite.data(), "000022");
    ASSERT_EQ(m->rowCount(zweite), 2);
    EXPECT_EQ(m->index(0, 0, zweite).data(), "800201,3,0");
    EXPECT_EQ(m->index(1, 0, zweite).data(), "800203,2,0");
    // parent() has to undo index(), or the view would attach fields to the wrong entity.
    EXPECT_EQ(m->parent(m->index(1, 0, zweite)), zweite);
    EXPECT_FALSE(tree->isExpanded(zweite));
    EXPECT_EQ(tree->currentIndex(), m->index(0, 0));
    EXPECT_FALSE(haupt->Betrachter().at(0)->Lesen()->isVisible());
}

TEST_F(HauptDlgTest, NothingToOpenLeavesCommandsDisabled) {
    Start({scratch.Path() + "/fehlt.ads"});
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
    EXPECT_FALSE(CommandsEnabled());
}

// Paths are not merged. Other tests depend on this and pass one path several times to get several
// windows.
TEST_F(HauptDlgTest, SameFileTwiceGivesTwoWindows) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    EXPECT_EQ(haupt->Betrachter().size(), 2);
}

TEST_F(HauptDlgTest, FileNameThatIsNoUtf8) {
    // The byte alone is not valid UTF-8. The escape ends at the h because that is no hex digit; a
    // letter from a to f in its place would be taken into the number.
    const std::string name = scratch.Path() + "/K\xfche.ads";  // Windows-1252 ü
    scratch.Write("K\xfche.ads", kZwei);
    Start({name});
    ASSERT_EQ(haupt->Betrachter().size(), 1);
    // Titel keeps the bytes of the name, with which the file can be found again, while the window
    // title shows them decoded.
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), name);
    EXPECT_TRUE(haupt->Betrachter()[0]->windowTitle().endsWith(u"/Kühe.ads"));
    EXPECT_EQ(haupt->Betrachter()[0]->Felder()->model()->rowCount(), 2);
}

TEST_F(HauptDlgTest, CloseLastWindowDisablesCommands) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    // The first window is closed through the handler and the second through the tool button, so
    // both ways are covered. The commands must stay on as long as one window is left.
    haupt->FileCloseItemClick();
    QApplication::processEvents();
    EXPECT_EQ(haupt->Betrachter().size(), 1);
    EXPECT_TRUE(CommandsEnabled());
    haupt->btnClose->click();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
    EXPECT_FALSE(CommandsEnabled());
}

TEST_F(HauptDlgTest, ClosingDestroysTheWindow) {
    Start({scratch.Write("a.ads", kZwei)});
    TTalvoBetrachter* fenster = haupt->Betrachter().at(0);
    QSignalSpy destroyed(fenster, &QObject::destroyed);
    fenster->close();
    // If the signal has already come during close(), wait() finds no further one and returns false
    // after a second. The count covers that case.
    ASSERT_TRUE(destroyed.wait(1000) || destroyed.count() == 1);
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
}

TEST_F(HauptDlgTest, EachUnreadableFileShowsItsOwnErrorAndTheOthersOpen) {
    const std::string a = scratch.Write("a.ads", kZwei);
    const std::string b = scratch.Write("b.ads", kZwei);
    const std::string c = scratch.Write("c.ads", kZwei);
    const std::string fehlt = scratch.Path() + "/fehlt.ads";
    // The limit falls exactly behind the ZN line of the first entity: 21 bytes of DH line, 15 of
    // VN line and 4 of ZN line. So a and c show one entity where b shows two.
    faulty = std::make_unique<TFehlerIn>(std::set<std::string>{a, c}, 40);  // one entity, then EIO
    QList<TBox> boxen;
    TAntwort<QMessageBox> antwort([&boxen](QMessageBox* m) { boxen << Beantworte(m); }, 2);
    // Two boxes are awaited, for a and c. The missing file raises none and is checked in the
    // status bar at the end.
    Start({a, fehlt, b, c}, *faulty, [&] { return boxen.size() == 2; });
    // The files are read at once: the boxes come as each ends.
    QStringList texte;
    for (const TBox& box : boxen) {
        texte << box.text;
        EXPECT_EQ(box.title, QCoreApplication::applicationName());
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, 1);
    }
    // Which of the two reads fails first is left to the threads, so the texts are sorted before
    // they are compared.
    texte.sort();
    // The message with its full stop, the file below it.
    EXPECT_EQ(texte, QStringList({"I/O-Fehler 31.\n" + QString::fromStdString(a),
                                  "I/O-Fehler 31.\n" + QString::fromStdString(c)}));
    // The windows stand in the order of the arguments, whatever the order in which the reads
    // ended.
    const auto fenster = haupt->Betrachter();
    ASSERT_EQ(fenster.size(), 3);  // what was read of a and c stays
    EXPECT_EQ(fenster[0]->Titel(), a);
    EXPECT_EQ(fenster[1]->Titel(), b);
    EXPECT_EQ(fenster[2]->Titel(), c);
    EXPECT_EQ(fenster[0]->Felder()->model()->rowCount(), 1);
    EXPECT_EQ(fenster[1]->Felder()->model()->rowCount(), 2);
    EXPECT_FALSE(fenster[0]->Lesen()->isVisible());
    EXPECT_EQ(fenster[0]->Felder()->currentIndex(), fenster[0]->Felder()->model()->index(0, 0));
    EXPECT_EQ(haupt->statusBar()->currentMessage(),
              QString::fromStdString("Nicht gefunden: " + fehlt));
}

// The animation runs while the file is read, and the status bar says how far
// it came and that Esc stops it.
TEST_F(HauptDlgTest, AnimationAndProgressRunDuringLoad) {
    std::string big = "DH00001100800105052\r\n";
    // 4000 lines of 15 bytes behind a first line of 21 make 60021 bytes, enough for the loop below
    // to catch the window while it is still loading.
    for (int i = 0; i < 4000; ++i) big += "VN000011ABCDE\r\n";
    auto* langsam = new TFaultyFiles(1500);
    // faulty owns the object; the plain pointer is kept because onRead_ is not reachable through
    // the base class.
    faulty.reset(langsam);
    langsam->onRead_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(15)); };
    // Start is not used here, as it returns only after the file has been read, when there is no
    // more progress to see.
    haupt = std::make_unique<THauptDlg>(std::vector<std::string>{scratch.Write("big.ads", big)},
                                        *faulty);
    haupt->Anzeigen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt->Betrachter().size() == 1; }));
    TTalvoBetrachter* fenster = haupt->Betrachter()[0];
    QSet<int> frames;
    bool gemeldet = false;
    // Each round looks once and then lets the event loop run for 10 ms. Without that wait neither
    // the animation nor the message could move on.
    while (fenster->Laedt()) {
        EXPECT_TRUE(fenster->Lesen()->isVisible());
        frames << fenster->Lesen()->Frame();
        const QString meldung = haupt->statusBar()->currentMessage();
        // Stays true once the message has been seen, since it need not be there in the first
        // rounds.
        gemeldet = gemeldet || (meldung.startsWith(QString::fromUtf8("Laden … ")) &&
                                meldung.endsWith("(Esc bricht ab)"));
        QTest::qWait(10);
    }
    // The set holds different frame numbers, so more than one proves that the animation moved and
    // was not merely visible.
    EXPECT_GT(frames.size(), 1);
    EXPECT_TRUE(gemeldet);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_FALSE(fenster->Lesen()->isVisible());
    EXPECT_TRUE(haupt->statusBar()->currentMessage().isEmpty());
}

TEST_F(HauptDlgTest, TileCascadeMinimizeArrange) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    const auto fenster = haupt->Betrachter();
    const QRect area = haupt->Mdi()->viewport()->rect();
    // The height is halved in whole pixels and both windows get the same half. An area 901 high
    // gives two windows of 450, at 0 and at 450, and the last row stays free.
    haupt->WindowTileItem->trigger();
    EXPECT_EQ(fenster[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(fenster[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));

    haupt->WindowCascadeItem->trigger();
    // Windows of a useful size, one title bar apart; the active one on top.
    const QSize zweiDrittel(area.width() * 2 / 3, area.height() * 2 / 3);
    EXPECT_EQ(fenster[0]->size(), zweiDrittel);
    EXPECT_EQ(fenster[1]->size(), zweiDrittel);
    EXPECT_EQ(fenster[0]->pos(), QPoint(0, 0));
    EXPECT_GT(fenster[1]->x(), 0);
    // Equal x and y mean that the second window is shifted along the diagonal, by the same step
    // right and down.
    EXPECT_EQ(fenster[1]->x(), fenster[1]->y());
    EXPECT_EQ(haupt->Mdi()->ActiveChild(), fenster[1]);
    // The windows overlap at this point, so the widget found there belongs to whichever is on top.
    // This tests the stacking itself, which the active child alone does not prove.
    EXPECT_TRUE(fenster[1]->isAncestorOf(
        haupt->Mdi()->viewport()->childAt(fenster[1]->geometry().center())));

    haupt->WindowMinimizeItem->trigger();
    EXPECT_TRUE(fenster[0]->isMinimized());
    EXPECT_TRUE(fenster[1]->isMinimized());
    // Moved out of its place first, so that arranging has something to put right.
    fenster[0]->move(300, 100);
    haupt->WindowArrangeItem->trigger();
    EXPECT_EQ(fenster[0]->geometry().bottom(), area.bottom());
    EXPECT_EQ(fenster[1]->geometry().bottom(), area.bottom());
    EXPECT_EQ(fenster[0]->x(), 0);
    // The icons stand side by side from the left without a gap: the first begins at 0, so the
    // second begins at the first one's width.
    EXPECT_EQ(fenster[1]->x(), fenster[0]->width());
}

TEST_F(HauptDlgTest, ToggleReachesEveryWindow) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    haupt->sbUnterstrich->click();
    EXPECT_TRUE(haupt->ViewUnderscoreItem->isChecked());
    for (TTalvoBetrachter* f : haupt->Betrachter()) EXPECT_TRUE(f->Unterstrich());
    // A window opened after the switch was set must take over its state, not start with the
    // default.
    haupt->OeffneDatei(a);
    EXPECT_TRUE(haupt->Betrachter().back()->Unterstrich());
    // The menu item is the same switch.
    haupt->ViewUnderscoreItem->trigger();
    EXPECT_FALSE(haupt->sbUnterstrich->isChecked());
    for (TTalvoBetrachter* f : haupt->Betrachter()) EXPECT_FALSE(f->Unterstrich());
}

TEST_F(HauptDlgTest, KeysReachTheirCommands) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a, a});
    struct TTaste {
        QKeySequence taste;
        QAction* aktion;
    };
    // The order matters. Reloading closes nothing, the next two keys take one window each out of
    // three, and Ctrl+Q comes last because it closes the main window that the other rounds need.
    const QList<TTaste> tasten{{QKeySequence(Qt::Key_F5), haupt->FileReloadItem},
                               {QKeySequence(Qt::CTRL | Qt::Key_W), haupt->FileCloseItem},
                               {QKeySequence(Qt::CTRL | Qt::Key_F4), haupt->FileCloseItem},
                               {QKeySequence(Qt::CTRL | Qt::Key_O), haupt->FileOpenItem},
                               {QKeySequence(Qt::CTRL | Qt::Key_Q), haupt->FileExitItem}};
    // Ctrl+O opens a modal file dialog, which is dismissed here so that the loop can go on.
    TAntwort<QFileDialog> abbrechen([](QFileDialog* d) { d->reject(); });
    for (const TTaste& t : tasten) {
        SCOPED_TRACE(t.taste.toString().toStdString());
        EXPECT_TRUE(t.aktion->shortcuts().contains(t.taste));
        // Pressed where the keyboard is: in a viewer window's tree.
        haupt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        // Fetched anew in each round, because the window used in the round before may have been
        // closed by its key.
        QWidget* fokus = haupt->Betrachter().last()->Felder();
        fokus->setFocus();
        QSignalSpy ausgeloest(t.aktion, &QAction::triggered);
        QTest::keySequence(fokus, t.taste);
        // Exactly one: if two actions in reach claimed the same key, Qt would treat it as
        // ambiguous and trigger neither.
        EXPECT_EQ(ausgeloest.count(), 1);
        QApplication::processEvents();
    }
    EXPECT_EQ(haupt->Betrachter().size(), 1);  // two closed
    EXPECT_EQ(abbrechen.seen, 1);
    EXPECT_FALSE(haupt->isVisible());  // quit
}

TEST_F(HauptDlgTest, ReloadReadsTheActiveWindowsFileAgain) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a});
    EXPECT_TRUE(haupt->FileReloadItem->isEnabled());
    // The new contents have one entity instead of two, so the row count shows whether the file was
    // really read again.
    scratch.Write("a.ads", "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n");
    haupt->FileReloadItem->trigger();
    AlleGelesen();
    TTalvoBetrachter* b = haupt->Betrachter().at(0);
    EXPECT_EQ(b->Felder()->model()->rowCount(), 1);

    // A file that went away: what is shown stays, and the bar says why.
    ::unlink(a.c_str());
    haupt->FileReloadItem->trigger();
    AlleGelesen();
    EXPECT_EQ(haupt->Betrachter().size(), 1);
    EXPECT_EQ(b->Felder()->model()->rowCount(), 1);
    EXPECT_TRUE(b->Leiste()->Text().contains("Datei nicht gefunden"))
        << b->Leiste()->Text().toStdString();
}

TEST_F(HauptDlgTest, DroppedFilesOpenFoldersAndOtherAddressesAreNoted) {
    const std::string a = scratch.Write("a.ads", kZwei);
    const std::string b = scratch.Write("K\xfche b.ads", kZwei);  // no UTF-8, and a blank
    Start({});
    QMimeData daten;
    // The second address carries the name as percent codes, %FC for the single byte and %20 for
    // the blank, since a QString path could not hold that byte. The title checked below must have
    // the raw bytes again.
    daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                   QUrl(QString::fromStdString("file://" + scratch.Path() + "/K%FChe%20b.ads")),
                   QUrl::fromLocalFile(QString::fromStdString(scratch.Path())),
                   QUrl("https://example.org/c.ads")});
    QDragEnterEvent enter(QPoint(50, 80), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(haupt.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 80), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(haupt.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The windows are waited for, as the drop event may be answered before they are there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt->Betrachter().size() == 2; }));
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), a);
    EXPECT_EQ(haupt->Betrachter()[1]->Titel(), b);
    // The message groups the entries by kind and not by their order in the drop: the folder was
    // dropped before the web address but is named after it.
    EXPECT_EQ(haupt->statusBar()->currentMessage(),
              "Keine Datei: https://example.org/c.ads; Ordner nicht geöffnet: " +
                  QString::fromStdString(scratch.Path()));
}

TEST_F(HauptDlgTest, AFileDroppedWithShiftOnAWindowIsComparedWithItsFile) {
    const std::string a = scratch.Write("a.ads", kZwei);
    const std::string b = scratch.Write("b.ads", kZwei);
    Start({a});
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(b))});
    // Over the viewer window, which fills the area under the tool bar.
    const QPoint ort = haupt->Mdi()->mapTo(haupt.get(), haupt->Mdi()->rect().center());
    // The events go to the main window, so the centre of the MDI area had to be mapped to its
    // coordinates. Shift is set on both events, since the modifier is what turns opening into
    // comparing.
    QDragEnterEvent enter(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(haupt.get(), &enter);
    QDropEvent drop(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(haupt.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    TVergleichsFenster* vergleich = nullptr;
    // The condition also finds the window: the cast gives null for viewer windows, so the pointer
    // is set by the comparison alone and can be used after the wait. Laeuft must have ended before
    // the result is read.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QMdiSubWindow* w : haupt->Mdi()->Children())
            if (auto* v = qobject_cast<TVergleichsFenster*>(w)) vergleich = v;
        return vergleich && !vergleich->Laeuft();
    }));
    EXPECT_EQ(haupt->Betrachter().size(), 1);  // no window of its own
    EXPECT_EQ(vergleich->windowTitle(), QStringLiteral("Vergleich: a.ads → b.ads"));
    ASSERT_NE(vergleich->Ergebnis(), nullptr);
    EXPECT_TRUE(vergleich->Ergebnis()->Gleichwertig());
}

TEST_F(HauptDlgTest, HandedOverFilesOpenAndTheWindowComesToTheFront) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a});
    haupt->showMinimized();
    QApplication::processEvents();
    // One file that exists and one that does not: the count goes from one to two, and the other is
    // named in the status bar as on the command line.
    haupt->Uebernehmen({a, scratch.Path() + "/fehlt.ads"});
    EXPECT_FALSE(haupt->isMinimized());
    EXPECT_TRUE(haupt->isMaximized());
    EXPECT_EQ(haupt->Betrachter().size(), 2);
    EXPECT_TRUE(haupt->statusBar()->currentMessage().startsWith("Nicht gefunden: "));
    // Without files it only comes to the front.
    haupt->Uebernehmen({});
    EXPECT_EQ(haupt->Betrachter().size(), 2);
}

// A hand-over of many files asks once before it opens a window for each.
TEST_F(HauptDlgTest, ManyHandedOverFilesAreOpenedOnlyWhenAsked) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({});
    // Five more than the limit. The question below names 25 files, so the limit is 20. One path is
    // enough, as repeated files get windows of their own.
    const std::vector<std::string> viele(THauptDlg::kVieleDateien + 5, a);
    {
        // Lives in its own block, so that it is gone before the second answer is set up and the
        // two do not compete for a box.
        TAntwort<QMessageBox> keine([](QMessageBox* m) {
            for (QAbstractButton* k : m->buttons())
                if (k->text() == "Keine öffnen") k->click();
        });
        haupt->Uebernehmen(viele);
        EXPECT_EQ(keine.seen, 1);
        EXPECT_TRUE(haupt->Betrachter().isEmpty());
    }
    TAntwort<QMessageBox> erste([](QMessageBox* m) {
        EXPECT_TRUE(m->text().startsWith("Es sollen 25 Dateien"));
        // The default button opens the first files up to the limit, here 20 of 25, and not the
        // whole list.
        m->defaultButton()->click();
    });
    haupt->Uebernehmen(viele);
    EXPECT_EQ(erste.seen, 1);
    EXPECT_EQ(haupt->Betrachter().size(), static_cast<qsizetype>(THauptDlg::kVieleDateien));
    AlleGelesen();
    // A few at a time are read, and every one to its end.
    for (TTalvoBetrachter* b : haupt->Betrachter()) EXPECT_EQ(b->Felder()->model()->rowCount(), 2);
}

// A file that cannot be opened leaves no empty window; its box names it once.
TEST_F(HauptDlgTest, FileThatCannotBeOpenedLeavesNoWindow) {
    const std::string fifo = scratch.Path() + "/rohr";
    // A named pipe exists and is no directory, so it gets past the checks that lead to a status
    // bar note and fails only on opening.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string a = scratch.Write("a.ads", kZwei);
    QList<TBox> boxen;
    TAntwort<QMessageBox> antwort([&boxen](QMessageBox* m) { boxen << Beantworte(m); });
    Start({fifo, a}, PosixFileLayer(), [&] { return boxen.size() == 1; });
    // The box being answered does not yet mean that the list of windows has settled, so the count
    // is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt->Betrachter().size() == 1; }));
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), a);
    EXPECT_EQ(boxen[0].text.count(QString::fromStdString(fifo)), 1) << boxen[0].text.toStdString();
}

// Both switches of the Ansicht menu come back as they were left.
TEST_F(HauptDlgTest, SwitchesAreKeptInTheSettingsFile) {
    Start({});
    // No file is open, and trigger() does nothing on a disabled action, so both are enabled by
    // hand.
    haupt->ViewUnderscoreItem->setEnabled(true);
    haupt->ViewAufbereitetItem->setEnabled(true);
    haupt->ViewUnderscoreItem->trigger();
    haupt->ViewAufbereitetItem->trigger();
    EXPECT_EQ(IniDatei().ReadString("Setup", "Unterstriche", ""), "1");
    EXPECT_EQ(IniDatei().ReadString("Setup", "WerteAufbereiten", ""), "1");
    // The new window is built before the assignment destroys the old one. It can therefore find
    // the settings only because they were written when the switches changed, not on closing.
    haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    EXPECT_TRUE(haupt->ViewUnderscoreItem->isChecked());
    EXPECT_TRUE(haupt->ViewAufbereitetItem->isChecked());
    haupt->ViewUnderscoreItem->setEnabled(true);
    haupt->ViewUnderscoreItem->trigger();
    EXPECT_EQ(IniDatei().ReadString("Setup", "Unterstriche", ""), "0");
    // Put back to off, like the other switch just above, so that tests running later do not start
    // with it on.
    IniDatei().WriteString("Setup", "WerteAufbereiten", "0");
}

// The default of [Setup] "Zeichensatz" opens a Windows-1250 file right; a
// choice in the menu decodes the active window's grid anew, names the set in
// the status bar and becomes the default.
TEST_F(HauptDlgTest, CharacterSetChosenDecodesTheGridAnewAndIsKept) {
    const std::string datei =
        scratch.Write("w.ads", "DH00001100800105050\r\nVN000011B\xf5rek\r\nZN\r\n");
    // Written before the window is created, in a spelling other than the one the program stores
    // itself, which is Windows-1250. Both must be understood.
    IniDatei().WriteString("Setup", "Zeichensatz", "cp1250");
    Start({datei});
    ASSERT_EQ(haupt->Betrachter().size(), 1u);
    TTalvoBetrachter* b = haupt->Betrachter()[0];
    TSichtGrid* grid = b->AnzeigeGrid();
    // Takes the text the way a user gets it, by copying a cell with Ctrl+C, so that the decoding
    // is checked right through to the clipboard.
    const auto kopiert = [&] {
        grid->SetCol(1);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    // The menu items are indexed by the value of the enumeration, so the order of the two must
    // stay the same.
    const auto punkt = [&](TZeichensatz satz) {
        return haupt->ViewZeichensatzItems[static_cast<std::size_t>(satz)];
    };
    EXPECT_EQ(kopiert(), QString::fromUtf8("Bőrek\n"));
    EXPECT_TRUE(punkt(TZeichensatz::Cp1250)->isChecked());
    EXPECT_TRUE(b->Ort().join(' ').contains("Windows-1250"));
    // The byte F5 is ő in Windows-1250 and ISO-8859-2 but õ in the other three sets. The text
    // alone cannot tell sets within a group apart, so the grid's set and the name are checked too.
    const struct {
        QAction* punkt;
        TZeichensatz satz;
        const char* text;
        const char* name;  // in the status bar and the settings file
    } faelle[] = {
        {punkt(TZeichensatz::Latin2), TZeichensatz::Latin2, "Bőrek\n", "ISO-8859-2"},
        {punkt(TZeichensatz::Latin1), TZeichensatz::Latin1, "Bõrek\n", "ISO-8859-1"},
        {punkt(TZeichensatz::Latin9), TZeichensatz::Latin9, "Bõrek\n", "ISO-8859-15"},
        {haupt->ViewZeichensatzAutoItem, TZeichensatz::Cp1252, "Bõrek\n", "Windows-1252"},
        {punkt(TZeichensatz::Cp1250), TZeichensatz::Cp1250, "Bőrek\n", "Windows-1250"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.punkt->trigger();
        EXPECT_TRUE(f.punkt->isChecked());
        EXPECT_EQ(grid->Zeichensatz(), f.satz);
        EXPECT_EQ(kopiert(), QString::fromUtf8(f.text));
        EXPECT_TRUE(b->Ort().join(' ').contains(f.name)) << b->Ort().join(' ').toStdString();
        // The automatic choice is stored as such and not as the set it arrived at, here
        // Windows-1252, so that later files are judged afresh.
        EXPECT_EQ(IniDatei().ReadString("Setup", "Zeichensatz", ""),
                  f.punkt == haupt->ViewZeichensatzAutoItem ? "Automatisch" : f.name);
    }
    // Leaves the settings file on automatic for the tests that follow, since the last case of the
    // table stored a fixed set.
    haupt->ViewZeichensatzAutoItem->trigger();
    EXPECT_EQ(IniDatei().ReadString("Setup", "Zeichensatz", ""), "Automatisch");
}

TEST(FehlerBox, EveryExceptionHasAMessage) {
    struct TFall {
        std::function<void()> wirf;
        QString text;
    };
    // An exception with an empty message and a thrown value that is no exception at all have
    // nothing to show, so both must end in the general text.
    const QList<TFall> faelle{
        {[] { throw EInOutError(2); }, "Datei nicht gefunden."},
        {[] { throw std::bad_alloc(); }, "Nicht genug Arbeitsspeicher."},
        {[] { throw std::runtime_error(""); }, "Unbekannter Fehler."},
        {[] { throw 42; }, "Unbekannter Fehler."},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        QString text;
        // Has to be in place before RunHandler, as the box is answered while that call is still
        // running and the text is compared right after it.
        TAntwort<QMessageBox> antwort([&text](QMessageBox* m) { text = Beantworte(m).text; });
        RunHandler(f.wirf);
        EXPECT_EQ(text, f.text);
    }
}

TEST(ApplicationTitle, Table) {
    // The directory goes, and so does everything from the first dot on: talvo.x.y becomes talvo. A
    // name in capitals keeps only its first one, while a name in small letters stays as it is.
    EXPECT_EQ(ApplicationTitle("/usr/bin/Talvo"), "Talvo");
    EXPECT_EQ(ApplicationTitle("C/TALVO.EXE"), "Talvo");
    EXPECT_EQ(ApplicationTitle("talvo.x.y"), "talvo");
    // A full stop is added after a letter or a slash, but not after a closing bracket or another
    // full stop. An empty text stays empty and does not become a lone full stop.
    EXPECT_EQ(ErrorBoxText("Datei nicht gefunden"), "Datei nicht gefunden.");
    EXPECT_EQ(ErrorBoxText("Fehler (x)"), "Fehler (x)");
    EXPECT_EQ(ErrorBoxText("Ende."), "Ende.");
    EXPECT_EQ(ErrorBoxText(""), "");
    EXPECT_EQ(ErrorBoxText("geöffnet/"), "geöffnet/.");
}

}  // namespace
