// The data dictionary in the viewer: names in the tree and the title row,
// what the title's tooltip says, values shown as meant, every window at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <fstream>
#include <sstream>

#include "AdisBlock.h"
#include "FensterHilfe.h"
#include "LexikonSchreibweisen.h"
#include "LexikonVersionen.h"
#include "ModalAntwort.h"
#include "Orv_ini.h"
#include "TIniFile.h"
#include "TTreeView.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Baum.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Lexikonanzeige.h"
#include "Talvo_SuchLeiste.h"
#include "Talvo_main.h"

namespace {

// Entity 800005 "Kalbung" with a number of 5 digits and 2 decimals (the file
// says 1 decimal: a difference), a date, a code and a mandatory item.
std::string Lexikon() {
    // Strings one block per dictionary entity together: 190008 names the entities, 190009 the
    // items, 190003 gives type, length, decimals and format, 190004 ties items to an entity,
    // 190011 lists codes with their meanings. The row for 800107 carries the flag "J" and set 017,
    // which the last block fills with ET alone, so another value in that column is an unlisted
    // code.
    return Block("190008", {{"190003", 6}, {"190004", 10}, {"190005", 20}, {"190056", 3}},
                 {{"800005", "Kalbung", "Eine Abkalbung", "deu"}}) +
           Block("190009", {{"190006", 8}, {"190004", 20}, {"190005", 20}, {"190056", 3}},
                 {{"00800105", "Nummer der Kalbung", "Laufende Nummer", "deu"},
                  {"00800106", "Kalbedatum", "", "deu"},
                  {"00800107", "Herkunft", "", "deu"}}) +
           Block("190003",
                 {{"190006", 8},
                  {"190010", 2},
                  {"190011", 2},
                  {"190012", 1},
                  {"190013", 8},
                  {"190017", 1},
                  {"190018", 3}},
                 {{"00800105", "N", "05", "2", "", "N", ""},
                  {"00800106", "N", "08", "0", "CCYYMMDD", "N", ""},
                  {"00800107", "AN", "02", "0", "", "J", "017"}}) +
           Block("190004", {{"190003", 6}, {"190006", 8}, {"190019", 2}, {"190020", 3}},
                 {{"800005", "00800105", "1", "MAN"}}) +
           Block("190011", {{"190018", 3}, {"190021", 2}, {"190056", 3}, {"190057", 20}},
                 {{"017", "ET", "deu", "Aus Embryotransfer"}});
}

// The DH line reads as entity 800005, then per item its number in 8 digits, its length in 2 and
// its decimals in 1: 00800105 05 1, 00800106 08 0, 00800107 02 0. A VN line thus carries 5 + 8 + 2
// = 15 characters after its entity, and the bars of the third one fill just those. Changing a
// width here means changing the VN lines too.
const std::string kDaten =
    "DH800005008001050510080010608000800107020\r\n"
    "VN8000050032520131105ET\r\n"
    "VN800005123X52013A105XX\r\n"
    "VN800005|||||||||||||||\r\n"
    "ZN\r\n";

// SetUp loads the dictionary but does not hand it to the window, so a test can look at the bare
// window first and call SetLexikon itself.
class LexikonFensterTest : public TFensterTest {
  protected:
    void SetUp() override {
        lexikon =
            std::make_shared<const TLexikon>(scratch.Write("lex.ads", Lexikon()), PosixFileLayer());
        Oeffne(kDaten, PosixFileLayer(), "d.ads");
    }
    // Without a field the text is that of the entity's own node, with one that of the child row
    // below it. Both count from 0: Knoten(0, 0) is the first item of the first definition.
    [[nodiscard]] QString Knoten(int entity, int field = -1) const {
        const QModelIndex e = fenster->Baum()->EntitaetsKnoten(entity);
        return (field < 0 ? e : fenster->Baum()->index(field, 0, e)).data().toString();
    }

    // The test keeps its own reference, so SetLexikon(nullptr) takes the dictionary from the
    // window while the object lives on.
    std::shared_ptr<const TLexikon> lexikon;
};

TEST_F(LexikonFensterTest, NamesInTheTreeAndTheTitleRowOnlyWithADictionary) {
    // Must be read before the dictionary is set: it is compared once to show that the name widened
    // the column, and once more to show that removing the dictionary brings the old width back.
    const int breite = grid->ColWidths(1);
    EXPECT_EQ(Knoten(0), "800005");
    EXPECT_EQ(Knoten(0, 0), "800105,5,1");
    EXPECT_EQ(grid->TitelZeilen(), 1);

    fenster->SetLexikon(lexikon);
    EXPECT_EQ(Knoten(0), QStringLiteral("800005  Kalbung"));
    EXPECT_EQ(Knoten(0, 0), QStringLiteral("800105,5,1  Nummer der Kalbung"));
    const QModelIndex e = fenster->Baum()->EntitaetsKnoten(0);
    EXPECT_EQ(e.data(Qt::ToolTipRole).toString(), "Eine Abkalbung");
    EXPECT_EQ(grid->TitelZeilen(), 2);
    EXPECT_EQ(grid->CellText(1, 0), "800105;Nummer der Kalbung");
    // The two title lines have one pixel in common: with a DefaultRowHeight of 20 the row is 2 *
    // 19 + 1 = 39 high, not 40.
    EXPECT_EQ(grid->RowHeights(0), 2 * (grid->DefaultRowHeight() - 1) + 1);
    // A name wider than its values widens the column to show it whole.
    EXPECT_GT(grid->ColWidths(1), breite);
    EXPECT_LE(grid->TextWidth("Nummer der Kalbung") + 2 * grid->DeltaX(), grid->ColWidths(1));

    fenster->SetLexikon(nullptr);
    EXPECT_EQ(Knoten(0, 0), "800105,5,1");
    EXPECT_EQ(grid->CellText(1, 0), "800105");
    EXPECT_EQ(grid->TitelZeilen(), 1);
    EXPECT_EQ(grid->ColWidths(1), breite);
}

TEST_F(LexikonFensterTest, ARepeatedDefinitionKeepsItsNameAndShowsItsLine) {
    Oeffne(kDaten + kDaten, PosixFileLayer(), "zweimal.ads");
    fenster->SetLexikon(lexikon);
    EXPECT_EQ(Knoten(0), QStringLiteral("800005  Kalbung"));
    EXPECT_EQ(Knoten(1), QStringLiteral("800005  Kalbung (Zeile 6)"));
}

TEST_F(LexikonFensterTest, TitleTooltipComparesDictionaryAndFile) {
    fenster->SetLexikon(lexikon);
    // A point 3 pixels into column 1 and 3 below the top lies in the title row, over item 800105.
    const QPoint titel(grid->Layout().ColX(1) + 3, 3);
    const QString tipp = grid->ToolTipText(titel);
    // Type N gives "numerisch", 2 decimals in the dictionary against 1 in the file give
    // "abweichend", and MAN gives "Pflichtfeld". The parts are looked for singly, so the text
    // between them may change.
    for (const char* teil :
         {"Nummer der Kalbung", "Laufende Nummer", "numerisch", "abweichend", "Pflichtfeld"})
        EXPECT_TRUE(tipp.contains(QString::fromUtf8(teil))) << teil << "\n" << tipp.toStdString();
    // A column too narrow for its name: the name is cut with a sign, and the
    // tooltip names it once.
    grid->SetColWidths(1, 40);
    EXPECT_EQ(grid->ToolTipText(titel).count("Nummer der Kalbung"), 1)
        << grid->ToolTipText(titel).toStdString();
}

TEST_F(LexikonFensterTest, ValuesAsMeantMarkedWhereTheyDoNotFit) {
    fenster->SetLexikon(lexikon);
    fenster->SetAufbereitet(true);
    // Row 1 holds "00325": one decimal makes it 32,5, where the dictionary's two would give 3,25.
    // Row 2 has a letter in the number, a letter in the date and a code missing from set 017; such
    // values are shown as they stand in the file.
    const struct {
        int col, row;
        const char* text;
        bool fehler;
    } faelle[] = {
        {1, 1, "32,5", false},  // the file's one decimal applies
        {2, 1, "05.11.2013", false}, {3, 1, "ET \x96 Aus Embryotransfer", false},
        {1, 2, "123X5", true},       {2, 2, "2013A105", true},
        {3, 2, "XX", true},          {1, 3, "", false},  // "|": unknown to the sender, no error
        {2, 3, "", false},           {3, 3, "", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.col) + "," + std::to_string(f.row));
        EXPECT_EQ(grid->CellText(f.col, f.row), f.text);
        const QPoint p(static_cast<int>(grid->Layout().ColX(f.col)) + 3,
                       static_cast<int>(grid->Layout().RowY(f.row)) + 3);
        // The colon tells an error from a note, as in "Keine Zahl: ...". The note for bars has no
        // colon, so row 3 counts as free of errors even where it has a tooltip.
        EXPECT_EQ(!grid->ToolTipText(p).isEmpty() && grid->ToolTipText(p).contains(u':'), f.fehler)
            << grid->ToolTipText(p).toStdString();
    }
    // Copies carry what is shown, with blanks, not underscores.
    fenster->SetUnterstrich(true);
    // In Windows-1252 the byte 0x96 is the en dash. Cell texts are bytes in the file's set, while
    // the clipboard below holds Unicode, hence the two spellings of one value.
    EXPECT_EQ(grid->CellText(3, 1), "ET_\x96_Aus_Embryotransfer");
    // Sets the column alone: the expected copy relies on row 1 being the current row.
    grid->SetCol(3);
    grid->Kopieren();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ET – Aus Embryotransfer\n"));
    fenster->SetAufbereitet(false);
    EXPECT_EQ(grid->CellText(1, 1), "00325");
}

// The main window loads the dictionary for every window, remembers it, and
// says once when the remembered one cannot be read.
TEST(LexikonHauptfenster, LoadRemoveRememberAndAnUnreadableOne) {
    TScratch scratch;
    const std::string lex = scratch.Write("lex.ads", Lexikon());
    const std::string daten = scratch.Write("d.ads", kDaten);
    {
        // The settings behind IniDatei() outlive the main windows of this test. Each block ends
        // its window before the next one starts, so what a later window knows of the dictionary
        // comes from there.
        THauptDlg haupt({daten, daten}, PosixFileLayer());
        haupt.show();
        haupt.activateWindow();
        // The files named to the constructor open once the event loop runs, so the windows have to
        // be waited for, and then the end of their reading, before their grids are looked at.
        ASSERT_TRUE(QTest::qWaitFor([&] { return haupt.Betrachter().size() == 2; }));
        for (TTalvoBetrachter* b : haupt.Betrachter()) ASSERT_TRUE(Fertig(*b));
        EXPECT_FALSE(haupt.FileLexikonRemoveItem->isEnabled());
        haupt.LadeLexikon(lex);
        for (TTalvoBetrachter* b : haupt.Betrachter())
            EXPECT_EQ(b->AnzeigeGrid()->CellText(1, 0), "800105;Nummer der Kalbung");
        EXPECT_TRUE(haupt.FileLexikonRemoveItem->isEnabled());
        EXPECT_EQ(IniDatei().ReadString("Setup", "Datenlexikon", ""), lex);
        // A data file is no dictionary, so loading throws. The new one must be read completely
        // before it replaces the old, or a failed attempt would leave the windows without names.
        EXPECT_THROW(haupt.LadeLexikon(daten), EKeinLexikon);
        EXPECT_NE(haupt.Lexikon(), nullptr);  // the one loaded before stays
    }
    {
        THauptDlg haupt({daten}, PosixFileLayer());
        haupt.show();
        haupt.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return haupt.Betrachter().size() == 1; }));
        ASSERT_TRUE(Fertig(*haupt.Betrachter()[0]));
        EXPECT_NE(haupt.Lexikon(), nullptr);  // loaded at start
        EXPECT_EQ(haupt.Betrachter()[0]->AnzeigeGrid()->TitelZeilen(), 2);
        haupt.FileLexikonRemoveItem->trigger();
        EXPECT_EQ(haupt.Betrachter()[0]->AnzeigeGrid()->TitelZeilen(), 1);
        EXPECT_EQ(IniDatei().ReadString("Setup", "Datenlexikon", ""), "");
    }
    // Names a file that was not written, so that the start below finds a remembered path it cannot
    // read.
    IniDatei().WriteString("Setup", "Datenlexikon", scratch.Path() + "/weg.ads");
    // Has to stand before the main window is made: the message about the dictionary is modal, and
    // without something to accept it the test would hang there.
    TAntwort<QMessageBox> boxen([](QMessageBox* box) { box->accept(); }, 5);
    THauptDlg haupt({daten}, PosixFileLayer());
    haupt.show();
    haupt.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt.Betrachter().size() == 1; }));
    EXPECT_EQ(haupt.Lexikon(), nullptr);
    // Leaves time for a second message to appear, so that the count of 1 means "once" and not
    // "once so far".
    QTest::qWait(50);
    EXPECT_EQ(boxen.seen, 1);
    // Clears the key again, since a later test starting a main window would otherwise try to load
    // the missing file.
    IniDatei().WriteString("Setup", "Datenlexikon", "");
}

// A folder of dictionaries: each file gets the one its header names, the
// status bar says which, a check names it and applies its rules; a version
// the folder lacks keeps the one loaded; the folder is remembered.
TEST(LexikonHauptfenster, FolderGivesEachFileTheDictionaryItsHeaderNames) {
    TScratch scratch;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(scratch.Path() + "/lexika")));
    const std::string ordner = scratch.Path() + "/lexika";
    scratch.Write("lexika/eins.ads", LexikonEins());
    const std::string zwei = scratch.Write("lexika/zwei.ads", LexikonZwei());
    const std::string geladen = scratch.Write("lex.ads", Lexikon());
    // Item 800105 three wide: version 1.0 agrees, 2.0 says five.
    const std::string daten = Kopf("2.0") + Block("000011", {{"800105", 3}}, {{"123"}});
    const std::string a = scratch.Write("a.ads", daten);
    // Keeps what follows the first ZN line of the other file: "ZN" and CR LF make the 4 bytes
    // skipped. The result is the same data under a header that names version 9.9, which neither
    // dictionary in the folder has.
    const std::string b = scratch.Write("b.ads", Kopf("9.9") + daten.substr(daten.find("ZN") + 4));
    {
        THauptDlg haupt({a}, PosixFileLayer());
        haupt.show();
        haupt.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return haupt.Betrachter().size() == 1; }));
        TTalvoBetrachter* fa = haupt.Betrachter()[0];
        ASSERT_TRUE(Fertig(*fa));
        // A dictionary loaded by hand applies without regard to the header, so Gewaehlt stays
        // false. It is loaded before the folder is set to show that the folder's match then takes
        // precedence.
        haupt.LadeLexikon(geladen);
        EXPECT_FALSE(fa->LexikonHerkunft().Gewaehlt);
        haupt.SetLexikonOrdner(ordner);
        EXPECT_TRUE(haupt.FileLexikaRemoveItem->isEnabled());
        EXPECT_TRUE(fa->LexikonHerkunft().Gewaehlt);
        EXPECT_EQ(fa->LexikonHerkunft().Pfad, zwei);
        EXPECT_EQ(fa->LexikonHerkunft().Version, "2.0");
        // Node 0 is the header's entity, so the data entity is node 1.
        EXPECT_EQ(fa->Baum()->EntitaetsKnoten(1).data().toString(), "000011  Kalbung");
        EXPECT_TRUE(haupt.statusBar()->currentMessage().contains("zwei.ads (Version 2.0)"))
            << haupt.statusBar()->currentMessage().toStdString();

        // The check runs on after Pruefen returns, and so may the writing of the report: each is
        // waited for before the next step, or the report would be read back unfinished.
        ASSERT_TRUE(fa->Pruefen());
        ASSERT_TRUE(Fertig(*fa));
        const std::string bericht = scratch.Path() + "/bericht.txt";
        EXPECT_EQ(fa->SpeichereBericht(bericht, TBerichtFormat::Text), "");
        ASSERT_TRUE(Fertig(*fa));
        std::ifstream in(bericht, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("[L04]"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("gewählt nach dem Kopf der Datei"), std::string::npos)
            << text.str();

        // The folder has no version 9.9, so this window falls back to the dictionary loaded by
        // hand, while the header's version is still kept for the message.
        ASSERT_TRUE(haupt.OeffneDatei(b));
        TTalvoBetrachter* fb = haupt.Betrachter()[1];
        ASSERT_TRUE(Fertig(*fb));
        EXPECT_FALSE(fb->LexikonHerkunft().Gewaehlt);
        EXPECT_EQ(fb->LexikonHerkunft().Pfad, geladen);
        EXPECT_EQ(fb->LexikonHerkunft().DateiVersion, "9.9");
        EXPECT_TRUE(haupt.statusBar()->currentMessage().endsWith(
            "kein Datenlexikon der Version 9.9 im Ordner; es gilt das geladene"))
            << haupt.statusBar()->currentMessage().toStdString();
        // The last part of Ort names the dictionary of that window, not of the main window: the
        // two windows differ here although both are open at once.
        EXPECT_EQ(fb->Ort().value(fb->Ort().size() - 1), "Datenlexikon lex.ads");
        EXPECT_EQ(fa->Ort().value(fa->Ort().size() - 1), "Datenlexikon zwei.ads");
        EXPECT_EQ(IniDatei().ReadString("Setup", "Datenlexika", ""), ordner);

        // A file refused on opening has no header to speak of.
        const std::string rohr = scratch.Path() + "/rohr.ads";
        // A named pipe exists as a path but is not a regular file, which makes opening it fail.
        // The message is cleared first so that an empty status bar proves the failed opening wrote
        // nothing about versions.
        ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
        haupt.statusBar()->clearMessage();
        EXPECT_ANY_THROW(haupt.OeffneDatei(rohr));
        EXPECT_EQ(haupt.Betrachter().size(), 2);
        EXPECT_EQ(haupt.statusBar()->currentMessage(), "");
    }
    {
        // Both settings are remembered, folder and single dictionary, and again the folder's match
        // wins. Removing the folder uncovers the single one, which was loaded at this start as
        // well.
        THauptDlg haupt({a}, PosixFileLayer());
        haupt.show();
        haupt.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return haupt.Betrachter().size() == 1; }));
        TTalvoBetrachter* fa = haupt.Betrachter()[0];
        ASSERT_TRUE(Fertig(*fa));
        EXPECT_EQ(haupt.LexikonOrdner(), ordner);
        EXPECT_EQ(fa->LexikonHerkunft().Pfad, zwei);
        haupt.FileLexikaRemoveItem->trigger();
        EXPECT_FALSE(haupt.FileLexikaRemoveItem->isEnabled());
        EXPECT_EQ(fa->LexikonHerkunft().Pfad, geladen);
        EXPECT_EQ(IniDatei().ReadString("Setup", "Datenlexika", ""), "");
        // Empties the key "Datenlexikon" too, so that the next test's main window starts without a
        // dictionary.
        haupt.FileLexikonRemoveItem->trigger();
    }
}

// A window behind another still gets the dictionary its file's header names
// when its reading ends: following the window in front leaves that alone.
TEST(LexikonHauptfenster, AWindowBehindGetsItsDictionaryWhenItsReadingEnds) {
    TScratch scratch;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(scratch.Path() + "/lexika")));
    const std::string eins = scratch.Write("lexika/eins.ads", LexikonEins());
    const std::string zwei = scratch.Write("lexika/zwei.ads", LexikonZwei());
    const std::string rest = Block("000011", {{"800105", 3}}, {{"123"}});
    const std::string a = scratch.Write("a.ads", Kopf("2.0") + rest);
    const std::string b = scratch.Write("b.ads", Kopf("1.0") + rest);
    THauptDlg haupt({a}, PosixFileLayer());
    haupt.show();
    haupt.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return haupt.Betrachter().size() == 1; }));
    TTalvoBetrachter* fa = haupt.Betrachter()[0];
    ASSERT_TRUE(Fertig(*fa));
    // File a names version 2.0, so it gets zwei.ads. Opening b, which names 1.0, then puts another
    // window in front with a different dictionary.
    haupt.SetLexikonOrdner(scratch.Path() + "/lexika");
    EXPECT_EQ(fa->LexikonHerkunft().Pfad, zwei);
    ASSERT_TRUE(haupt.OeffneDatei(b));
    TTalvoBetrachter* fb = haupt.Betrachter()[1];
    ASSERT_TRUE(Fertig(*fb));
    ASSERT_EQ(haupt.AktiverBetrachter(), fb);
    EXPECT_EQ(fb->LexikonHerkunft().Pfad, eins);
    // The file behind now names version 1.0 and is read again.
    scratch.Write("a.ads", Kopf("1.0") + rest);
    // The window is not in front while it reads again. Its dictionary must move from zwei.ads to
    // eins.ads by its own new header, not by the window that is active.
    fa->NeuLaden();
    ASSERT_TRUE(Fertig(*fa));
    EXPECT_EQ(fa->LexikonHerkunft().Pfad, eins);
    haupt.FileLexikaRemoveItem->trigger();
}

// Find bar, filter and status bar name columns and the entity as the tree does.
TEST_F(LexikonFensterTest, FindBarAndStatusNameColumnsFromTheDictionary) {
    fenster->SetLexikon(lexikon);
    const QComboBox* spalten = fenster->SuchLeiste()->Spalten();
    // Three items and one entry ahead of them make 4, so entry 1 is the first column.
    ASSERT_EQ(spalten->count(), 4);
    EXPECT_EQ(spalten->itemText(1), QStringLiteral("800105  Nummer der Kalbung"));
    grid->SetCol(2);
    const QStringList ort = fenster->Ort();
    EXPECT_EQ(ort.value(0), QStringLiteral("Entität 800005  Kalbung"));
    EXPECT_EQ(ort.value(2), QStringLiteral("Feld 800106  Kalbedatum"));
    // The filter counts columns from 0 and the grid from 1: 2 means 800107 here, while SetCol(2)
    // above led to 800106.
    ASSERT_TRUE(fenster->FilterHinzu(2, "ET", true, true));
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(fenster->FilterTexte(),
              QStringList{QStringLiteral("800107  Herkunft ist gleich „ET“ (Groß-/Kleinschreibung "
                                         "beachtet)")});
    fenster->SetLexikon(nullptr);
    EXPECT_EQ(spalten->itemText(1), "800105");
}

// The defaults describe a field of 5 digits without decimals; tests that look at the length or the
// decimals pass their own.
TAnzeigeObj Feld(const char* nummer, int laenge = 5, int nachkomma = 0) {
    TAnzeigeObj feld;
    feld.Nummer = nummer;
    feld.Laenge = laenge;
    feld.Nachkomma = nachkomma;
    return feld;
}

// How an item belongs to its entity, in the title's tooltip; number and name
// lead only where a description follows them.
TEST(Lexikonanzeige, TitleTooltipMembershipAndNoRepeatedTitle) {
    TScratch scratch;
    const TLexikon lex(scratch.Write("aded.ads", LexikonSchreibweisen()), PosixFileLayer());
    const struct {
        const char* item;
        const char* zeile;  // the tooltip's last line
    } faelle[] = {
        {"900026", "Pflichtfeld"},    {"900050", "Schlüsselfeld (Pflicht)"},
        {"900101", "Optional (OPT)"}, {"900103", "Optional (Opt)"},
        {"900104", "Bedingt (C)"},    {"900108", "Zuordnung: ZUS"},
        {"900109", "Länge: 2"},  // "?" as membership says nothing
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        const QString tipp = SpaltenHinweis("900001", Feld(f.item), &lex);
        // Membership closes the tooltip. For 900109 there is none to tell, so the line with the
        // dictionary's length, 2, is the last one. Comparing the start leaves room for a remark
        // behind it.
        EXPECT_TRUE(tipp.split(u'\n').last().startsWith(QString::fromUtf8(f.zeile)))
            << tipp.toStdString();
        EXPECT_FALSE(tipp.contains(QString::fromUtf8(f.item)));
    }
    // "Milchmenge" has no description: its tooltip starts with the type.
    const QString milch = SpaltenHinweis("900001", Feld("900026"), &lex);
    EXPECT_TRUE(milch.startsWith(QStringLiteral("Typ: N"))) << milch.toStdString();
    EXPECT_FALSE(milch.contains(QStringLiteral("Milchmenge")));

    TLexikon mitBeschreibung(scratch.Write("lex.ads", Lexikon()), PosixFileLayer());
    EXPECT_TRUE(SpaltenHinweis("800005", Feld("800105"), &mitBeschreibung)
                    .startsWith(QStringLiteral("800105  Nummer der Kalbung\nLaufende Nummer\n")));
    // A name and nothing else: no tooltip of its own.
    const std::string nurName =
        Block("190009", {{"190006", 8}, {"190004", 20}}, {{"800105", "Nummer der Kalbung"}});
    const TLexikon name(scratch.Write("name.ads", nurName), PosixFileLayer());
    // There is no 190003 row here, so neither type nor length is known, and the title row already
    // shows the name. A null QString means that no tooltip is due.
    EXPECT_EQ(SpaltenHinweis("800005", Feld("800105"), &name), QString());
}

// Dictionary texts are read in the dictionary's set; the title row gets the
// name in the data file's set, as the grid decodes it with the file's cells.
TEST(Lexikonanzeige, TextsInTheDictionarysAndTheFilesCharacterSet) {
    TScratch scratch;
    // The one text serves as description of the entity, description of the item and format of the
    // item, so a single odd letter tests three ways through the decoding.
    const auto lexikon = [&](const char* name, const char* text) {
        return Block("190008", {{"190003", 6}, {"190004", 12}, {"190005", 12}},
                     {{"800005", name, text}}) +
               Block("190009", {{"190006", 8}, {"190004", 12}, {"190005", 12}},
                     {{"800105", name, text}}) +
               Block("190003", {{"190006", 8}, {"190010", 2}, {"190013", 8}},
                     {{"800105", "N", text}});
    };
    // The same words in two encodings: ä is C3 A4 in UTF-8 and E4 in Windows-1252, ß is C3 9F and
    // DF. A hex escape runs on while hex digits follow; here "l" and "i" end it, but a word going
    // on with a to f would need a split literal.
    const TLexikon utf8(scratch.Write("utf8.ads", lexikon("K\xc3\xa4lbung", "\xc3\x9fig")),
                        PosixFileLayer());
    const TLexikon cp1252(scratch.Write("cp.ads", lexikon("K\xe4lbung", "\xdfig")),
                          PosixFileLayer());
    ASSERT_EQ(utf8.Zeichensatz(), TZeichensatz::Utf8);
    ASSERT_EQ(cp1252.Zeichensatz(), TZeichensatz::Cp1252);
    const TAnzeigeObj feld = Feld("800105", 5, 2);
    for (const TLexikon* lex : {&utf8, &cp1252}) {
        SCOPED_TRACE(ZeichensatzName(lex->Zeichensatz()));
        EXPECT_EQ(EntitaetsKnotenText("800005", lex), QStringLiteral("800005  Kälbung"));
        EXPECT_EQ(EntitaetsBeschreibung("800005", lex), QStringLiteral("ßig"));
        EXPECT_EQ(FeldKnotenText(feld, lex), QStringLiteral("800105,5,2  Kälbung"));
        EXPECT_EQ(FeldBeschreibung(feld, lex), QStringLiteral("ßig"));
        const QString tipp = SpaltenHinweis("800005", feld, lex);
        EXPECT_TRUE(tipp.startsWith(QStringLiteral("800105  Kälbung\nßig\n")));
        EXPECT_TRUE(tipp.contains(QStringLiteral("Einheit/Format: ßig")));
        // The title is recoded from the dictionary's set to the data file's, Windows-1252 where
        // none is given. Copying the bytes unchanged would pass for one dictionary of the loop and
        // fail for the other.
        EXPECT_EQ(SpaltenTitelText(feld, lex), "800105;K\xe4lbung");
        EXPECT_EQ(SpaltenTitelText(feld, lex, TZeichensatz::Cp1252), "800105;K\xe4lbung");
        EXPECT_EQ(SpaltenTitelText(feld, lex, TZeichensatz::Utf8), "800105;K\xc3\xa4lbung");
    }
}

TEST(Lexikonanzeige, ValueTooltipErrorOrNote) {
    TLexItem zahl;
    zahl.Typ = "N";
    std::string text;
    const TAnzeigeObj feld = Feld("800105");
    // Aufbereiten judges the raw value and WertHinweis puts the verdict into words, quoting the
    // value. Both need the same character set: E4 here and C3 A4 below must come out as the same
    // ä.
    EXPECT_EQ(WertHinweis(Aufbereiten("12\xe4", feld, &zahl, TAufbereitungsForm::Anzeige, text),
                          "12\xe4"),
              QStringLiteral("Keine Zahl: 12ä"));
    EXPECT_EQ(WertHinweis(Aufbereiten("12\xc3\xa4", feld, &zahl, TAufbereitungsForm::Anzeige, text,
                                      TZeichensatz::Utf8),
                          "12\xc3\xa4", TZeichensatz::Utf8),
              QStringLiteral("Keine Zahl: 12ä"));
    EXPECT_EQ(
        WertHinweis(Aufbereiten("|||", feld, &zahl, TAufbereitungsForm::Anzeige, text), "|||"),
        QStringLiteral("Dem Absender unbekannt („|“)"));
    EXPECT_EQ(WertHinweis(Aufbereiten("12", feld, &zahl, TAufbereitungsForm::Anzeige, text), "12"),
              QString());
}

}  // namespace
