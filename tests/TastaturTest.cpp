// Everything by keyboard: menus whose accelerators do not clash, the table of
// keys read off the actions (in the dialog and the manual page), F6 between
// panes, Tab through them, and the context menu by the Menu key and Shift+F10.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FensterHilfe.h"
#include "TTreeView.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_Sprache.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_Tasten.h"
#include "Talvo_main.h"

namespace {

// The accelerator of a caption ("Ö&ffnen" → 'f'), or 0.
QChar Kuerzel(const QString& text) {
    // Stops one short of the end, so a lone & as the last character counts as no accelerator and
    // text[i + 1] stays in range.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        // Steps over the second & of an escaped "&&", which would otherwise start an accelerator
        // itself: "A&&B" gives none, "A&&&B" gives 'b'.
        ++i;
    }
    return {};
}

// Clashing accelerators and captions without one, as "Menu: text".
void PruefeMenue(const QList<QAction*>& aktionen, const QString& wo,
                 std::vector<std::string>& fehler) {
    // A new map for each call, since a letter has to be unique only within one menu; each submenu
    // gets its own through the recursion below.
    std::map<QChar, QString> belegt;
    for (QAction* a : aktionen) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QChar k = Kuerzel(a->text());
        if (k.isNull()) {
            fehler.push_back(
                (wo + u' ' + a->text() + QStringLiteral(": ohne Kürzel")).toStdString());
        } else if (const auto [it, neu] = belegt.emplace(k, a->text()); !neu) {
            // emplace leaves the map as it was when the letter is taken, so it->second is the
            // first caption that holds it, and a third clash is reported against that one too.
            fehler.push_back(
                (wo + u' ' + a->text() + QStringLiteral(" wie ") + it->second).toStdString());
        }
        // The path grows with each level, so a message tells which submenu the caption is in.
        if (a->menu()) PruefeMenue(a->menu()->actions(), wo + u'›' + a->text(), fehler);
    }
}

// Gives each test a main window of its own, opened without a file.
class Tastatur : public ::testing::Test {
  protected:
    void SetUp() override {
        haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    }
    std::unique_ptr<THauptDlg> haupt;
};

// In every language of the program.
TEST_F(Tastatur, MenuAcceleratorsAreThereAndDoNotClash) {
    for (const QString& sprache : Sprachen()) {
        // The language is set before the window is built, so the captions come up in it; the
        // fixture's window already exists by then and is not used here.
        SpracheEinrichten(sprache, true);
        THauptDlg fenster(std::vector<std::string>{}, PosixFileLayer());
        std::vector<std::string> fehler;
        PruefeMenue(fenster.menuBar()->actions(), QStringLiteral("Menüleiste"), fehler);
        // Comparing with an empty list instead of asking for its size makes a failure print all
        // the messages collected.
        EXPECT_EQ(fehler, std::vector<std::string>()) << sprache.toStdString();
    }
    // The language outlasts this test, and others in the same process look for German captions
    // such as "Bearbeiten › Suchen…".
    SpracheEinrichten(QStringLiteral("de"), true);
}

TEST_F(Tastatur, KeysTableHoldsEveryShortcutOfTheMenus) {
    const std::vector<TTaste> tasten = Tastenkuerzel(*haupt->menuBar());
    QStringList alle;
    for (const TTaste& t : tasten) alle << t.tasten;
    const QString text = alle.join(QStringLiteral(", "));
    int kuerzel = 0;
    // Goes through the actions of the whole window, not just the menu bar the table is read from,
    // so a shortcut outside the menus fails here.
    for (QAction* a : haupt->findChildren<QAction*>()) {
        for (const QKeySequence& k : a->shortcuts()) {
            ++kuerzel;
            EXPECT_TRUE(text.contains(k.toString(QKeySequence::NativeText)))
                << a->text().toStdString();
        }
    }
    // Keeps the loop above from passing merely because it found no shortcuts.
    EXPECT_GT(kuerzel, 10);
    // The find command is named by its menu's path.
    EXPECT_TRUE(std::any_of(tasten.begin(), tasten.end(), [](const TTaste& t) {
        return t.befehl == QStringLiteral("Bearbeiten › Suchen…");
    }));
    TTastenDialog dialog(*haupt->menuBar());
    auto* tabelle = dialog.findChild<QTableWidget*>();
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(tabelle->rowCount(), static_cast<int>(tasten.size()));
}

// The manual pages name every key of the table, the German one in its German
// words.
TEST_F(Tastatur, ManualPageNamesEveryKey) {
    for (const bool deutsch : {true, false}) {
        QFile seite(deutsch ? QStringLiteral(TALVO_QUELLEN "/dist/talvo.1.in")
                            : QStringLiteral(TALVO_QUELLEN "/dist/en/talvo.1.in"));
        ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
        // The page source writes a minus as \-, which is turned back so that key names can be
        // compared as plain text.
        const QString text = QString::fromUtf8(seite.readAll()).replace(QStringLiteral("\\-"), "-");
        // Takes the portable form of a key, which does not depend on platform or translation, and
        // works on a copy: "Ctrl+Shift+S" becomes "Strg+Umschalt+S" for the German page and stays
        // as it is for the English one.
        const auto inWorten = [deutsch](QString taste) {
            if (deutsch)
                taste.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"))
                    .replace(QStringLiteral("Shift+"), QStringLiteral("Umschalt+"));
            return taste;
        };
        for (QAction* a : haupt->findChildren<QAction*>()) {
            for (const QKeySequence& k : a->shortcuts()) {
                const QString taste = inWorten(k.toString(QKeySequence::PortableText));
                EXPECT_TRUE(text.contains(taste)) << taste.toStdString() << " " << deutsch;
            }
        }
        // Listed by hand in addition to the shortcuts read off the actions. For the German page
        // "Ctrl+Home" turns into "Strg+Pos1" and "Ctrl+End" into "Strg+Ende".
        for (const char* taste : {"F6", "Shift+F6", "Shift+F10", "Ctrl+Home", "Ctrl+End"}) {
            QString t = inWorten(QString::fromUtf8(taste));
            if (deutsch)
                t.replace(QStringLiteral("Home"), QStringLiteral("Pos1"))
                    .replace(QStringLiteral("End"), QStringLiteral("Ende"));
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
        }
    }
}

// Closes the next popup menu that opens and tells its first entry.
class TMenueZu {
  public:
    // Polls from a timer, so it works even where the key press returns only after the menu has
    // closed. It has to exist before the key is sent.
    TMenueZu() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            // Read before close(), after which the menu may be gone. value(0) gives null for a
            // menu without entries, and erstes then stays empty.
            erstes = menu->actions().value(0) ? menu->actions()[0]->text() : QString();
            menu->close();
            timer_.stop();
        });
        timer_.start();
    }
    QString erstes;

  private:
    QTimer timer_;
};

class TastaturFenster : public TFensterTest {
  protected:
    void SetUp() override {
        Oeffne(
            "DH000011008001050500080010605000\r\n"
            "VN000011Apfel12345\r\n"
            "VF000011Birne12   \r\n");
        // The check and the find bar are brought up first, because the tests expect the report and
        // the search field among the panes that take the focus.
        ASSERT_TRUE(fenster->Pruefen());
        ASSERT_TRUE(Fertig(*fenster));
        fenster->ZeigeSuche();
        fenster->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so Fokus()
        // depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        baum = fenster->findChild<TTreeView*>();
        such = fenster->findChild<TSuchLeiste*>()->findChild<QLineEdit*>();
        // The report is a TTreeView like baum, so it is looked up below its own view to tell the
        // two apart.
        bericht = fenster->PruefAnsicht()->findChild<TTreeView*>();
        // A fatal failure in SetUp skips the test body, so the tests can use these pointers
        // unchecked.
        ASSERT_TRUE(baum && such && bericht);
    }
    [[nodiscard]] static QWidget* Fokus() { return QApplication::focusWidget(); }
    TTreeView* baum = nullptr;
    QLineEdit* such = nullptr;
    TTreeView* bericht = nullptr;
};

TEST_F(TastaturFenster, F6GoesRoundThePanesAndShiftF6Back) {
    baum->setFocus();
    // Starting from the tree, the four panes come once each; the second grid shows that the ring
    // goes on after closing.
    const std::vector<QWidget*> ring = {grid, such, bericht, baum, grid};
    for (QWidget* naechster : ring) {
        QTest::keyClick(Fokus(), Qt::Key_F6);
        EXPECT_EQ(Fokus(), naechster) << (Fokus() ? Fokus()->metaObject()->className() : "");
    }
    // The focus is on the grid again here, so going back meets the tree first and then the report.
    for (QWidget* voriger : {static_cast<QWidget*>(baum), static_cast<QWidget*>(bericht)}) {
        QTest::keyClick(Fokus(), Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(Fokus(), voriger);
    }
}

TEST_F(TastaturFenster, TabGoesFromTreeToGridToFindBar) {
    baum->setFocus();
    QTest::keyClick(Fokus(), Qt::Key_Tab);
    EXPECT_EQ(Fokus(), grid);
    QTest::keyClick(Fokus(), Qt::Key_Tab);
    EXPECT_EQ(Fokus(), such);
    // Qt delivers Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    QTest::keyClick(Fokus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Fokus(), grid);
}

TEST_F(TastaturFenster, MenuKeyAndShiftF10OpenTheContextMenu) {
    struct TFall {
        QWidget* wo;
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        QString erstes;
    };
    const TFall faelle[] = {
        {grid, Qt::Key_Menu, Qt::NoModifier, QStringLiteral("Kopieren")},
        {grid, Qt::Key_F10, Qt::ShiftModifier, QStringLiteral("Kopieren")},
        {baum, Qt::Key_F10, Qt::ShiftModifier, QStringLiteral("Kopieren")},
        {baum, Qt::Key_Menu, Qt::NoModifier, QStringLiteral("Kopieren")},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.wo->metaObject()->className());
        // A closed menu may leave no window active on the offscreen platform.
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        f.wo->setFocus();
        ASSERT_EQ(Fokus(), f.wo);
        // New for each case, so erstes starts empty and the wait below cannot be met by the menu
        // before.
        TMenueZu zu;
        QTest::keyClick(f.wo, f.taste, f.mod);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !zu.erstes.isEmpty(); }, 2000));
        EXPECT_TRUE(zu.erstes.startsWith(f.erstes)) << zu.erstes.toStdString();
    }
}

// "Bearbeiten › Ohne Leerzeichen am Ende kopieren": copies leave out the
// blanks that pad a value to its field, for every window and the next start.
TEST_F(TastaturFenster, CopiesCanLeaveOutTrailingBlanks) {
    // The option belongs to this main window while the copies are made in the fixture's separate
    // viewer, which shows that the setting is shared.
    auto haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    QAction* ohneLeer = nullptr;
    for (QAction* a : haupt->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Ohne &Leerzeichen am Ende kopieren")) ohneLeer = a;
    ASSERT_NE(ohneLeer, nullptr);
    EXPECT_FALSE(ohneLeer->isChecked());
    grid->setFocus();
    grid->SetCol(1);
    grid->SetRow(2);  // "Birne", then "12" padded to 5
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Birne\t12   \n"));
    ohneLeer->setChecked(true);
    // The selection still stands, so only the option differs: the three blanks after "12" go, the
    // tab and the line end stay.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Birne\t12\n"));
    // Kept: the next main window starts with it.
    haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    // The old action went with its window and has to be looked up again. The new window was built
    // before the old one was destroyed, so the setting must already be kept when it is switched.
    for (QAction* a : haupt->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Ohne &Leerzeichen am Ende kopieren")) ohneLeer = a;
    EXPECT_TRUE(ohneLeer->isChecked());
    // Switched off again because the setting is kept: a later start would find it on, against the
    // check at the top of this test.
    ohneLeer->setChecked(false);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Birne\t12   \n"));
}

}  // namespace
