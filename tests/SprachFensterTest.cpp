// The viewer in English: its menus, chosen by the language, and the menu
// that chooses it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "Orv_ini.h"
#include "TFileLayer.h"
#include "TIniFile.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Sprache.h"
#include "Talvo_main.h"

namespace {

// The texts of a menu's entries, separators as "".
QStringList Eintraege(QMenu* menu) {
    QStringList texte;
    for (QAction* a : menu->actions()) texte << a->text();
    return texte;
}

class SprachFensterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        haupt.reset();
        SpracheEinrichten(QStringLiteral("de"), true);
        IniDatei().WriteString("Setup", "Sprache", "");
    }
    std::unique_ptr<THauptDlg> haupt;
};

}  // namespace

TEST_F(SprachFensterTest, MenusInEnglish) {
    SpracheEinrichten(QStringLiteral("en"), true);
    haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    EXPECT_EQ(haupt->windowTitle(), "Talvo Viewer");
    const QList<QAction*> menus = haupt->menuBar()->actions();
    QStringList titel;
    for (QAction* a : menus) titel << a->text();
    EXPECT_EQ(titel, QStringList({"&File", "&Edit", "&View", "&Window", "&Help"}));
    EXPECT_EQ(Eintraege(menus[0]->menu()),
              QStringList({"&Open…", "Open &Recent", "Re&load", "&Close", "",
                           "Load Data &Dictionary…", "Re&move Data Dictionary",
                           "Data Dictionary &Folder…", "Remo&ve Data Dictionary Folder", "",
                           "C&heck", "&Export…", "Com&pare With…", "", "E&xit"}));
    EXPECT_EQ(Eintraege(menus[2]->menu()),
              QStringList({"&Blanks as Underscores", "&Prepared Values", "&Character Set", "",
                           "&Lines of the File", "Field &Statistics…", "", "Zoom &In", "Zoom &Out",
                           "&Normal Size", "", "Lan&guage"}));
    // Every entry of every menu and submenu is English: none is left as it
    // was written.
    SpracheEinrichten(QStringLiteral("de"), true);
    THauptDlg deutsch(std::vector<std::string>{}, PosixFileLayer());
    const QList<QAction*> deutscheMenus = deutsch.menuBar()->actions();
    ASSERT_EQ(deutscheMenus.size(), menus.size());
    for (int m = 0; m < menus.size(); ++m) {
        const QStringList en = Eintraege(menus[m]->menu());
        const QStringList de = Eintraege(deutscheMenus[m]->menu());
        ASSERT_EQ(en.size(), de.size());
        for (int i = 0; i < en.size(); ++i) {
            if (!de[i].isEmpty()) {
                EXPECT_NE(en[i], de[i]) << de[i].toStdString();
            }
        }
    }
}

TEST_F(SprachFensterTest, DerSprachMenueWaehltUndMerkt) {
    haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    QMenu* ansicht = haupt->menuBar()->actions()[2]->menu();
    QMenu* sprache = ansicht->actions().last()->menu();
    ASSERT_NE(sprache, nullptr);
    // As the system, then every language by its own name.
    EXPECT_EQ(Eintraege(sprache), QStringList({"Wie das &System", "", "&Deutsch", "&English"}));
    EXPECT_TRUE(sprache->actions()[0]->isChecked());
    // Choosing German, the language in use, needs no new start: no message.
    sprache->actions()[2]->trigger();
    EXPECT_EQ(IniDatei().ReadString("Setup", "Sprache", "?"), "de");
    // A new main window shows the choice.
    haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, PosixFileLayer());
    sprache = haupt->menuBar()->actions()[2]->menu()->actions().last()->menu();
    EXPECT_TRUE(sprache->actions()[2]->isChecked());
    EXPECT_FALSE(sprache->actions()[0]->isChecked());
}

// The language chosen also decides how values are written in the grid and
// whose names a data dictionary gives first.
TEST_F(SprachFensterTest, WerteUndLexikonInDerSprache) {
    TAnzeigeObj feld;
    TLexItem stunde;
    stunde.Format = "JJJJMMTTHH";
    stunde.Zeitformat = LexZeitformat(stunde.Format);
    TLexItem zahl;
    zahl.Typ = "N";
    std::string text;
    auto zeige = [&](const char* roh, const TLexItem& item, int nachkomma) {
        feld.Nachkomma = nachkomma;
        Aufbereiten(roh, feld, &item, TAufbereitungsForm::Ansicht, text);
        return text;
    };
    SpracheEinrichten(QStringLiteral("en"), true);
    EXPECT_EQ(LexikonSprache(), "eng");
    EXPECT_EQ(zeige("2024013107", stunde, 0).substr(10), " 07 h");
    EXPECT_EQ(zeige("-0125", zahl, 2), "-1.25");
    SpracheEinrichten(QStringLiteral("de"), true);
    EXPECT_EQ(LexikonSprache(), "deu");
    EXPECT_EQ(zeige("2024013107", stunde, 0), "31.01.2024 07 Uhr");
    EXPECT_EQ(zeige("-0125", zahl, 2), "-1,25");
}
