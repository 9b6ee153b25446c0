#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "TAnimate.h"
#include "TApplication.h"
#include "TMdiArea.h"
#include "TSpeedButton.h"
#include "TTreeView.h"
#include "Talvo_Fenster.h"
#include "Talvo_main.h"
#include "TestFiles.h"

namespace {

const std::string kZwei =
    "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n"
    "DH0000220080020103000800203020\r\nVN000022AAABB\r\nVN000022CCCDD\r\nZN\r\n";

// Answers the next modal box and keeps its text and title.
struct TBoxWaechter {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    // Polls, since the box appears somewhere inside the next event handling.
    void Arm() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            timer.stop();
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons();
            box->accept();
        });
        timer.start();
    }
    QTimer timer;
};

class HauptDlgTest : public ::testing::Test {
  protected:
    // Shows the main window and waits for its first activation, or, where that
    // raises an error, for the box to have been answered.
    void Start(std::vector<std::string> args, TFileLayer& files = PosixFileLayer(),
               TBoxWaechter* box = nullptr) {
        haupt = std::make_unique<THauptDlg>(std::move(args), files);
        haupt->showMaximized();
        haupt->activateWindow();
        if (box) {
            ASSERT_TRUE(QTest::qWaitFor([box] { return !box->text.isEmpty(); }));
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        }
        QApplication::processEvents();
    }
    void TearDown() override {
        haupt.reset();
        QApplication::processEvents();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](QWidget* w) { return w->isVisible(); }));
    }
    [[nodiscard]] bool CommandsEnabled() const {
        const bool e = haupt->FileCloseItem->isEnabled();
        for (QAction* a : {haupt->WindowCascadeItem, haupt->WindowTileItem,
                           haupt->WindowArrangeItem, haupt->WindowMinimizeItem})
            EXPECT_EQ(a->isEnabled(), e);
        EXPECT_EQ(haupt->btnClose->isEnabled(), e);
        EXPECT_EQ(haupt->sbUnterstrich->isEnabled(), e);
        return e;
    }

    TScratch scratch;
    std::unique_ptr<TFaultyFiles> faulty;  // outlives the windows that read through it
    std::unique_ptr<THauptDlg> haupt;
};

TEST_F(HauptDlgTest, MenuAndToolBar) {
    Start({});
    EXPECT_EQ(haupt->windowTitle(), "Talvo-Betrachter");
    EXPECT_TRUE(haupt->isMaximized());
    QStringList menus;
    for (QAction* a : haupt->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Datei", "&Fenster", "&Hilfe"}));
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
    EXPECT_EQ(haupt->btnClose->toolTip(), "");
    EXPECT_EQ(haupt->sbUnterstrich->text(), "Leerzeichen als Unterstrich");
    EXPECT_EQ(haupt->sbUnterstrich->geometry(), QRect(84, 2, 149, 25));
    EXPECT_TRUE(haupt->FileOpenItem->isEnabled());
    EXPECT_FALSE(CommandsEnabled());
}

TEST_F(HauptDlgTest, OpensCommandLineFilesInOrderAndSkipsMissing) {
    const std::string a = scratch.Write("a.ads", kZwei);
    const std::string b = scratch.Write("b.ads", kZwei);
    Start({a, scratch.Path() + "/fehlt.ads", scratch.Path(), b});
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

TEST_F(HauptDlgTest, SameFileTwiceGivesTwoWindows) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    EXPECT_EQ(haupt->Betrachter().size(), 2);
}

TEST_F(HauptDlgTest, FileNameThatIsNoUtf8) {
    const std::string name = scratch.Path() + "/K\xfche.ads";  // Windows-1252 ü
    scratch.Write("K\xfche.ads", kZwei);
    Start({name});
    ASSERT_EQ(haupt->Betrachter().size(), 1);
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), name);
    EXPECT_TRUE(haupt->Betrachter()[0]->windowTitle().endsWith(u"/Kühe.ads"));
    EXPECT_EQ(haupt->Betrachter()[0]->Felder()->model()->rowCount(), 2);
}

TEST_F(HauptDlgTest, CloseLastWindowDisablesCommands) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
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
    ASSERT_TRUE(destroyed.wait(1000) || destroyed.count() == 1);
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
}

TEST_F(HauptDlgTest, UnreadableFileShowsErrorAndStopsOpening) {
    const std::string a = scratch.Write("a.ads", kZwei);
    const std::string b = scratch.Write("b.ads", kZwei);
    faulty =
        std::make_unique<TFaultyFiles>(40, 40);  // the first entity arrives, then the disk fails
    TBoxWaechter box;
    box.Arm();
    Start({a, b}, *faulty, &box);
    EXPECT_EQ(box.text, "I/O-Fehler 5.");
    EXPECT_EQ(box.title, static_cast<TApplication*>(qApp)->Title());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    ASSERT_EQ(box.buttons.size(), 1);
    const auto fenster = haupt->Betrachter();
    ASSERT_EQ(fenster.size(), 1);  // b was not opened
    EXPECT_EQ(fenster[0]->Felder()->model()->rowCount(), 1);
    EXPECT_FALSE(fenster[0]->Lesen()->isVisible());
    EXPECT_EQ(fenster[0]->Felder()->currentIndex(), fenster[0]->Felder()->model()->index(0, 0));
}

TEST_F(HauptDlgTest, AnimationRunsDuringLoad) {
    std::string big = "DH00001100800105052\r\n";
    for (int i = 0; i < 2000; ++i) big += "VN000011ABCDE\r\n";
    faulty = std::make_unique<TFaultyFiles>(1500);
    QList<int> frames;
    bool alwaysVisible = true;
    TTalvoBetrachter* fenster = nullptr;
    faulty->onRead_ = [&] {
        if (!fenster)
            fenster = qobject_cast<TTalvoBetrachter*>(
                static_cast<TMdiArea*>(haupt->Mdi())->subWindowList().value(0));
        if (!fenster) return;
        alwaysVisible = alwaysVisible && fenster->Lesen()->isVisible();
        frames << fenster->Lesen()->Frame();
        QTest::qWait(5);
    };
    Start({scratch.Write("big.ads", big)}, *faulty);
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(alwaysVisible);
    EXPECT_GT(QSet<int>(frames.begin(), frames.end()).size(), 1);
    EXPECT_FALSE(fenster->Lesen()->isVisible());
}

TEST_F(HauptDlgTest, TileCascadeMinimizeArrange) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    const auto fenster = haupt->Betrachter();
    const QRect area = haupt->Mdi()->viewport()->rect();
    haupt->WindowTileItem->trigger();
    EXPECT_EQ(fenster[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(fenster[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));

    haupt->WindowCascadeItem->trigger();
    EXPECT_NE(fenster[0]->pos(), fenster[1]->pos());

    haupt->WindowMinimizeItem->trigger();
    EXPECT_TRUE(fenster[0]->isMinimized());
    EXPECT_TRUE(fenster[1]->isMinimized());
    fenster[0]->move(300, 100);
    haupt->WindowArrangeItem->trigger();
    EXPECT_EQ(fenster[0]->geometry().bottom(), area.bottom());
    EXPECT_EQ(fenster[1]->geometry().bottom(), area.bottom());
    EXPECT_EQ(fenster[0]->x(), 0);
    EXPECT_EQ(fenster[1]->x(), fenster[0]->width());
}

TEST_F(HauptDlgTest, ToggleReachesEveryWindow) {
    const std::string a = scratch.Write("a.ads", kZwei);
    Start({a, a});
    haupt->sbUnterstrich->click();
    for (TTalvoBetrachter* f : haupt->Betrachter()) EXPECT_TRUE(f->Unterstrich());
    haupt->OeffneDatei(a);
    EXPECT_TRUE(haupt->Betrachter().back()->Unterstrich());
    haupt->sbUnterstrich->click();
    for (TTalvoBetrachter* f : haupt->Betrachter()) EXPECT_FALSE(f->Unterstrich());
}

TEST(ApplicationTitle, Table) {
    EXPECT_EQ(ApplicationTitle("/usr/bin/Talvo"), "Talvo");
    EXPECT_EQ(ApplicationTitle("C/TALVO.EXE"), "Talvo");
    EXPECT_EQ(ApplicationTitle("talvo.x.y"), "talvo");
    EXPECT_EQ(ErrorBoxText("Datei nicht gefunden"), "Datei nicht gefunden.");
    EXPECT_EQ(ErrorBoxText("Fehler (x)"), "Fehler (x)");
    EXPECT_EQ(ErrorBoxText("Ende."), "Ende.");
    EXPECT_EQ(ErrorBoxText(""), "");
    EXPECT_EQ(ErrorBoxText("geöffnet/"), "geöffnet/.");
}

}  // namespace
