/*
 * Opens files through the main window as a user would, by button, menu and recent-files entry, and
 * checks the viewers, settings and messages that result. The fixture points XDG_CONFIG_HOME at a
 * temporary folder before it builds the window. A modal box blocks the call that opens it, so its
 * TAntwort has to exist before the click or trigger and works inside the box's own loop. What it
 * notes in local variables is checked once the call has returned. Neu() stands for a restart: a
 * new window over the same settings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ModalAntwort.h"
#include "Orv_ini.h"
#include "TIniFile.h"
#include "TSpeedButton.h"
#include "Talvo_About.h"
#include "Talvo_Fenster.h"
#include "Talvo_Version.h"
#include "Talvo_Zuletzt.h"
#include "Talvo_main.h"
#include "TestFiles.h"

namespace {

const std::string kAdis = "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n";

class OeffnenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        Neu();
    }
    void TearDown() override {
        // The window goes first: it uses the file layer in faulty, and the settings path must
        // still be the temporary one while it closes.
        haupt.reset();
        faulty.reset();
        // An unset variable was read as empty and goes back as empty, which the XDG rules treat
        // like unset.
        qputenv("XDG_CONFIG_HOME", old_);
    }
    // A new main window, as after a restart of the program.
    void Neu(TFileLayer& files = PosixFileLayer()) {
        // The new window is built before the old one is destroyed, so both exist for a moment. The
        // file layer is passed by reference and must outlive the window.
        haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, files);
        haupt->show();
    }
    [[nodiscard]] std::string Gespeichert() const {
        // The default tells a missing entry from one stored empty.
        return IniDatei().ReadString("Setup", "Verzeichnis", "<nichts>");
    }
    [[nodiscard]] QStringList ConfigFiles() const {
        return QDir(config_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TScratch scratch;
    QTemporaryDir config_;
    QByteArray old_;
    std::unique_ptr<TFileLayer> faulty;
    std::unique_ptr<THauptDlg> haupt;
};

// Every file opens as refused.
class TVerweigert final : public TRealFiles {
  public:
    int OpenRead(const std::string&) override { return -EACCES; }
};

TEST_F(OeffnenTest, ChosenFilesOpenInOrderAndTheDirectoryIsRemembered) {
    const std::string file = scratch.Write("kuh.ads", kAdis);
    const std::string kalb = scratch.Write("kalb.ads", kAdis);
    QString startDir;
    QStringList filters;
    QString selectedFilter;
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        startDir = d->directory().absolutePath();
        filters = d->nameFilters();
        selectedFilter = d->selectedNameFilter();
        d->setDirectory(QString::fromStdString(scratch.Path()));
        // kuh before kalb is not alphabetical, so the viewers' order below shows the chosen order
        // and not a sorted one. The bare names are looked up in the directory set just before.
        d->selectFile(R"("kuh.ads" "kalb.ads")");
        // QFileDialog declares accept() protected; through QDialog it is public, and the virtual
        // call still ends in QFileDialog's.
        static_cast<QDialog*>(d)->accept();
    });
    haupt->OpenBtn->click();
    ASSERT_TRUE(antwort.seen);
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("ADIS-Dateien ("));
    EXPECT_TRUE(filters[1].startsWith("Text-Dateien ("));
    EXPECT_TRUE(filters[2].startsWith("Alle Dateien ("));
    EXPECT_EQ(selectedFilter, "ADIS-Dateien");  // shown without its patterns
    ASSERT_EQ(haupt->Betrachter().size(), 2);
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), file);
    EXPECT_EQ(haupt->Betrachter()[1]->Titel(), kalb);
    EXPECT_EQ(Gespeichert(), scratch.Path() + "/");

    // After a restart the dialog starts where the last file came from.
    Neu();
    // The first answerer stopped its timer after its one window, so it does not take this dialog.
    TAntwort<QFileDialog> zweite([&](QFileDialog* d) {
        startDir = d->directory().absolutePath();
        d->reject();
    });
    haupt->FileOpenItem->trigger();
    EXPECT_EQ(startDir.toStdString(), scratch.Path());
    // The toolkit's dialog left no file of its own beside the settings file
    // (which holds the directory and the recent files).
    EXPECT_EQ(ConfigFiles(), QStringList{QString::fromStdString(IniDatei().FileName())});
}

TEST_F(OeffnenTest, CancelWritesNothing) {
    TAntwort<QFileDialog> antwort([](QFileDialog* d) { d->reject(); });
    haupt->FileOpenItem->trigger();
    ASSERT_TRUE(antwort.seen);
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
    // Holds only if starting the window writes no settings either.
    EXPECT_TRUE(ConfigFiles().isEmpty());
}

// A file that cannot be opened: its box names it, and neither its folder nor
// the file is remembered.
TEST_F(OeffnenTest, FileThatCannotBeOpenedLeavesTheDirectoryUnremembered) {
    IniDatei().WriteString("Setup", "Verzeichnis", "/vorher/");
    faulty = std::make_unique<TVerweigert>();
    Neu(*faulty);
    const std::string file = scratch.Write("kaputt.ads", kAdis);
    QString fehler;
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        d->selectFile(QString::fromStdString(file));
        static_cast<QDialog*>(d)->accept();
    });
    // Both answerers poll at once; each takes only windows of its own type, so the file dialog
    // goes to the first and the error box to this one.
    TAntwort<QMessageBox> box([&fehler](QMessageBox* b) {
        fehler = b->text();
        b->accept();
    });
    // Through the event loop, as a menu command: the error reaches the error box there.
    QTimer::singleShot(0, haupt->FileOpenItem, &QAction::trigger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fehler.isEmpty(); }));
    EXPECT_EQ(fehler, "Dateizugriff verweigert.\n" + QString::fromStdString(file));
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
    EXPECT_EQ(Gespeichert(), "/vorher/");
    EXPECT_TRUE(TZuletzt(IniDatei()).Liste().empty());
}

TEST_F(OeffnenTest, StoredDirectoryWithoutSlashOrGoneIsNotUsed) {
    // One folder exists but lacks the closing slash, the other has the slash but does not exist.
    // For the second the dialog must not fall back to the parent, which does exist.
    for (const std::string& stored : {scratch.Path(), scratch.Path() + "/weg/"}) {
        SCOPED_TRACE(stored);
        IniDatei().WriteString("Setup", "Verzeichnis", stored);
        QString startDir;
        TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
            startDir = d->directory().absolutePath();
            d->reject();
        });
        Neu();
        haupt->FileOpenItem->trigger();
        EXPECT_NE(startDir.toStdString(), scratch.Path());
    }
}

TEST_F(OeffnenTest, FiltersIgnoreCase) {
    scratch.Write("kuh.ads", kAdis);
    scratch.Write("KALB.ADS", kAdis);
    scratch.Write("liste.txt", "x");
    IniDatei().WriteString("Setup", "Verzeichnis", scratch.Path() + "/");
    QStringList adis, alle;
    auto listed = [](QFileDialog* d) {
        auto* view = d->findChild<QAbstractItemView*>("listView");
        QStringList names;
        // The dialog's model fills in the background, so rows appear only while events run. The
        // names start anew on each try, or rows of earlier tries would be counted twice.
        const bool loaded = QTest::qWaitFor([&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                names << view->model()->index(r, 0, root).data().toString();
            return names.size() >= 2;
        });
        EXPECT_TRUE(loaded);
        names.sort();
        return names;
    };
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        adis = listed(d);
        d->selectNameFilter(d->nameFilters()[2]);
        // The two rows of the old filter already satisfy the wait in listed(), so the new filter
        // first gets time to take effect.
        QTest::qWait(50);
        alle = listed(d);
        d->reject();
    });
    haupt->FileOpenItem->trigger();
    EXPECT_EQ(adis, QStringList({"KALB.ADS", "kuh.ads"}));
    EXPECT_EQ(alle, QStringList({"KALB.ADS", "kuh.ads", "liste.txt"}));
}

TEST_F(OeffnenTest, AboutBox) {
    TAboutDlg* seen = nullptr;
    TAntwort<TAboutDlg> antwort([&](TAboutDlg* d) {
        // Only tested for null later: the box may be gone by then, so its parts are checked in
        // here.
        seen = d;
        EXPECT_EQ(d->windowTitle(), "Info");
        EXPECT_EQ(d->size(), QSize(298, 218));
        EXPECT_EQ(d->ProductName->text(), "Talvo - Datei - Betrachter");
        EXPECT_TRUE(d->ProductName->font().bold());
        EXPECT_EQ(d->ProductName->font().pixelSize(), 13);
        EXPECT_EQ(d->Version->text(), QStringLiteral("Version ") + QLatin1String(kTalvoVersion));
        EXPECT_EQ(d->ProgramIcon->pixmap().size(), QSize(239, 113));
        EXPECT_EQ(d->OKButton->text(), "OK");
        EXPECT_EQ(d->OKButton->geometry(), QRect(120, 178, 65, 33));
        EXPECT_TRUE(d->OKButton->isDefault());
        // Return reaches OK as the default button and ends the box, so it has to come last.
        QTest::keyClick(d, Qt::Key_Return);
    });
    haupt->HelpAboutItem->trigger();
    ASSERT_NE(seen, nullptr);

    for (const auto& schliessen : std::vector<std::function<void(TAboutDlg*)>>{
             [](TAboutDlg* d) { QTest::keyClick(d, Qt::Key_Escape); },
             [](TAboutDlg* d) { d->close(); }}) {
        TAntwort<TAboutDlg> zu(schliessen);
        haupt->HelpAboutItem->trigger();  // returns once the box is closed
        EXPECT_EQ(zu.seen, 1);
    }
}

// The recent files in the Datei menu, as the menu shows them.
QStringList Zuletzt(THauptDlg& haupt) {
    // Qt sends this signal just before a menu opens; sending it by hand lets the window bring the
    // entries up to date without showing the menu.
    emit haupt.FileRecentMenu->aboutToShow();
    QStringList texte;
    for (QAction* a : haupt.FileRecentMenu->actions()) texte << a->text();
    return texte;
}

TEST_F(OeffnenTest, RecentFilesMostRecentFirstAtMostEight) {
    EXPECT_FALSE(haupt->FileRecentMenu->isEnabled());
    std::vector<std::string> dateien;
    // d0 to d9; the & in each name checks that the menu doubles it, where a single one would mark
    // a shortcut key.
    for (int i = 0; i < 10; ++i)
        dateien.push_back(scratch.Write("d" + std::to_string(i) + "&.ads", kAdis));
    // The end is exclusive: d0 to d8 open, d8 ends up first and d0, now ninth, drops out. Opening
    // d3 again then gives 3, 8, 7, 6, 5, 4, 2, 1.
    haupt->OeffneDateien({dateien.begin(), dateien.begin() + 9});
    haupt->OeffneDateien({dateien[3], scratch.Path() + "/fehlt.ads"});  // moves up; the missing not
    EXPECT_TRUE(haupt->FileRecentMenu->isEnabled());
    QStringList erwartet;
    for (int i : {3, 8, 7, 6, 5, 4, 2, 1})
        erwartet << QStringLiteral("&%1 %2/d%3&&.ads")
                        .arg(erwartet.size() + 1)
                        .arg(QString::fromStdString(scratch.Path()))
                        .arg(i);
    EXPECT_EQ(Zuletzt(*haupt), erwartet);
    EXPECT_EQ(IniDatei().ReadString("Zuletzt", "Datei1", ""), dateien[3]);
    EXPECT_EQ(IniDatei().ReadString("Zuletzt", "Datei8", ""), dateien[1]);

    // Kept over a restart; choosing an entry opens it and moves it up.
    Neu();
    ASSERT_EQ(Zuletzt(*haupt), erwartet);
    haupt->FileRecentMenu->actions().at(7)->trigger();
    ASSERT_EQ(haupt->Betrachter().size(), 1);
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), dateien[1]);
    EXPECT_TRUE(Zuletzt(*haupt).at(0).endsWith("/d1&&.ads"));

    // A file that went away leaves the list when chosen, with a note.
    ::unlink(dateien[8].c_str());
    // After d1 moved up the order is 1, 3, 8, 7, 6, 5, 4, 2, so d8 stands at index 2.
    ASSERT_TRUE(Zuletzt(*haupt).at(2).endsWith("/d8&&.ads"));
    haupt->FileRecentMenu->actions().at(2)->trigger();
    EXPECT_EQ(haupt->Betrachter().size(), 1);
    EXPECT_EQ(Zuletzt(*haupt).size(), 7);
    EXPECT_FALSE(Zuletzt(*haupt).join(' ').contains("/d8&&.ads"));
    EXPECT_EQ(haupt->statusBar()->currentMessage(),
              QString::fromStdString("Nicht gefunden, aus der Liste entfernt: " + dateien[8]));
}

TEST_F(OeffnenTest, RecentFilesKeepOnlyNamesTheSettingsFileKeeps) {
    TZuletzt liste(IniDatei());
    // The last name given comes first. The names with a line break, a closing blank or 1101
    // characters are left out, as the settings file would not give them back unchanged.
    liste.Hinzu({"/a.ads", "/b\nc.ads", "/d.ads ", "/" + std::string(1100, 'x'), "/e.ads"});
    EXPECT_EQ(liste.Liste(), (std::vector<std::string>{"/e.ads", "/a.ads"}));
    liste.Entferne("/e.ads");
    EXPECT_EQ(liste.Liste(), std::vector<std::string>{"/a.ads"});
    // The freed slot is stored empty, so the old name cannot come back at the next reading.
    EXPECT_EQ(IniDatei().ReadString("Zuletzt", "Datei2", "<nichts>"), "");
}

// A settings file that is a named pipe neither blocks the start nor goes
// unsaid: the status bar names it at the first activation, the viewer runs
// with its defaults, and opening a file leaves the pipe a pipe.
TEST_F(OeffnenTest, RefusedSettingsFileIsSaidInTheStatusBar) {
    haupt.reset();
    const std::string ini = config_.path().toStdString() + "/Talvo.INI";
    // Opening a pipe to read normally blocks until a writer comes, and none does here. The call
    // also fails if a settings file already exists.
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    Neu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
    EXPECT_EQ(haupt->statusBar()->currentMessage().toStdString(),
              "Die Einstellungsdatei " + ini +
                  " ist keine gewöhnliche Datei: Talvo startet mit den Voreinstellungen und "
                  "speichert keine Einstellungen.");
    haupt->Uebernehmen({scratch.Write("kuh.ads", kAdis)});
    EXPECT_EQ(haupt->Betrachter().size(), 1);
    // A fresh TZuletzt still finds the entry, so the settings object holds it although nothing
    // reaches the disk.
    EXPECT_EQ(TZuletzt(IniDatei()).Liste().size(), 1u);
    struct stat st {};
    ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
