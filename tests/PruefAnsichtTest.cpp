// The check in the viewer: F7, the report pane, going to a finding, the marks
// in the tree and the grid, saving the report, the status D and F rows.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>
#include <thread>

#include "FensterHilfe.h"
#include "LexikonDatei.h"
#include "ModalAntwort.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_BefundModell.h"
#include "Talvo_Lexikon.h"
#include "Talvo_PruefAnsicht.h"
#include "Talvo_Pruefen.h"
#include "Talvo_ZeilenAnsicht.h"
#include "Talvo_main.h"
#include "Zuweisungen.h"

namespace {

// Three entities; what the check finds, by line of the file:
//   3  S25 (status D), S31 ("|" in the value of 800105)
//   4  S30 (800106 all "|")
//   5  S26 (status F), S14 (too short: 800107 missing; a warning)
//   6  S15 (too long)
//   8  S11 (a value line after "Z": not shown)
//  11  S27 (a comment line)
//  12  S13 (the entity number of another entity)
//  15  S30 (800301 all "|")
const std::string kDatei =
    "DH000011008001050500080010605000800107040\r\n"  // 1
    "VN000011ApfelBirneKiwi\r\n"                     // 2: value line 1 of 000011
    "VD000011M|HREapfel  7 \r\n"                     // 3: 2
    "VN000011Zwieb|||||  7 \r\n"                     // 4: 3
    "VF000011Kiwi Apfel\r\n"                         // 5: 4
    "VN000011abcdeABCDE1234XYZ\r\n"                  // 6: 5
    "ZN\r\n"                                         // 7
    "VN000011Nach Z\r\n"                             // 8
    "DH00002200800201030\r\n"                        // 9
    "VN000022abc\r\n"                                // 10: value line 1 of 000022
    "CN Kommentar\r\n"                               // 11
    "VN000099xyz\r\n"                                // 12: 2
    "ZN\r\n"                                         // 13
    "DH00003300800301030\r\n"                        // 14
    "VN000033|||\r\n"                                // 15: value line 1 of 000033
    "ZN\r\n";                                        // 16

QString Text(const QModelIndex& index) { return index.data().toString(); }

class PruefAnsichtTest : public TFensterTest {
  protected:
    void SetUp() override { Oeffne(kDatei); }
    // Checks and waits; the pane then shows what was found.
    void Pruefe() {
        ASSERT_TRUE(fenster->Pruefen());
        ASSERT_TRUE(Fertig(*fenster));
        ansicht = fenster->PruefAnsicht();
        modell = ansicht->Modell();
        ASSERT_TRUE(ansicht->isVisible());
    }
    // The row of a rule in the pane.
    [[nodiscard]] QModelIndex Regel(const char* id) const {
        for (int i = 0; i < modell->rowCount(); ++i) {
            const QModelIndex r = modell->index(i, 0);
            if (Text(r).contains(QStringLiteral(" %1:").arg(QString::fromUtf8(id)))) return r;
        }
        ADD_FAILURE() << id;
        return {};
    }
    // Makes the n-th finding of a rule current in the pane and presses Enter.
    void Waehle(const char* id, int n = 0) {
        const QModelIndex regel = Regel(id);
        ansicht->Liste()->expand(regel);
        ansicht->Liste()->setCurrentIndex(modell->index(n, 0, regel));
        QTest::keyClick(ansicht->Liste(), Qt::Key_Return);
    }
    // The grid's colour inside a cell, away from its text.
    [[nodiscard]] QColor Grund(int col, int row) const {
        const QImage bild = grid->viewport()->grab().toImage();
        const auto x = static_cast<int>(col == 0 ? grid->Layout().ColX(0) + 3
                                                 : grid->Layout().ColX(col) +
                                                       grid->Layout().ColWidth(col) - 3);
        const auto y = static_cast<int>(grid->Layout().RowY(row) + 3);
        return bild.pixelColor(x * bild.width() / grid->viewport()->width(),
                               y * bild.height() / grid->viewport()->height());
    }
    [[nodiscard]] QString Tipp(int col, int row) const {
        return grid->ToolTipText(QPoint(static_cast<int>(grid->Layout().ColX(col)) + 3,
                                        static_cast<int>(grid->Layout().RowY(row)) + 3));
    }
    [[nodiscard]] QVariant Knoten(int entitaet, int rolle) const {
        return fenster->Baum()->EntitaetsKnoten(entitaet).data(rolle);
    }

    TPruefAnsicht* ansicht = nullptr;
    TBefundModell* modell = nullptr;
};

TEST_F(PruefAnsichtTest, PaneListsEachRuleWithItsCountWorstFirst) {
    EXPECT_FALSE(fenster->PruefAnsicht()->isVisible());
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    Pruefe();
    const QAbstractItemModelTester tester(modell,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList regeln;
    for (int i = 0; i < modell->rowCount(); ++i) regeln << Text(modell->index(i, 0));
    EXPECT_EQ(
        regeln,
        QStringList({
            QString::fromUtf8("Fehler S11: Wertzeile nach \"Z\" (nicht angezeigt) – 1 Befund"),
            QString::fromUtf8("Fehler S13: Wertzeile einer anderen Entität als ihre "
                              "Definition – 1 Befund"),
            QString::fromUtf8("Warnung S14: Wertzeile kürzer als ihre Definition – 1 Befund"),
            QString::fromUtf8("Warnung S15: Wertzeile länger als ihre Definition (nicht nur "
                              "Leerzeichen) – 1 Befund"),
            QString::fromUtf8("Warnung S31: \"|\" mitten in einem Wert – 1 Befund"),
            QString::fromUtf8("Hinweis S25: Wertzeile mit Status D (Löschung) – 1 Befund"),
            QString::fromUtf8("Hinweis S26: Wertzeile mit Status F (fehlerhaft) – 1 Befund"),
            QString::fromUtf8("Hinweis S27: Kommentarzeilen (ein Hinweis je Datei) – 1 Befund"),
            QString::fromUtf8("Hinweis S30: Feld ohne Wert (ganz mit \"|\" gefüllt) – 2 "
                              "Befunde"),
        }));
    const QString summe = QString::fromUtf8(
        "Prüfung: 2 Fehler, 3 Warnungen, 5 Hinweise (16 Zeilen, 3 Entitäten, "
        "Windows-1252)");
    EXPECT_EQ(ansicht->Zusammenfassung(), summe);
    EXPECT_EQ(meldungen.last().at(0).toString(), summe);

    // A finding's columns: level, rule, line, entity, item, value, message.
    const QModelIndex s31 = Regel("S31");
    ASSERT_EQ(modell->rowCount(s31), 1);
    QStringList spalten;
    for (int c = 0; c < modell->columnCount(); ++c) spalten << Text(modell->index(0, c, s31));
    EXPECT_EQ(spalten, QStringList({"Warnung", "S31", "3", "000011", "800105", "M|HRE",
                                    QString::fromUtf8("Im Wert von Feld '800105' steht ein "
                                                      "Zeichen für \"unbekannt\": der Wert ist "
                                                      "womöglich unvollständig; beim Absender "
                                                      "nachfragen ('|' mitten im Wert "
                                                      "'M|HRE')")}));
    // The rule's row reads across the pane, its findings unfold under it.
    EXPECT_TRUE(ansicht->Liste()->isFirstColumnSpanned(s31.row(), {}));
    EXPECT_FALSE(ansicht->Liste()->isExpanded(s31));
    ansicht->Liste()->setCurrentIndex(s31);
    QTest::keyClick(ansicht->Liste(), Qt::Key_Return);
    EXPECT_TRUE(ansicht->Liste()->isExpanded(s31));

    // The pane closes with its button; its findings and marks stay.
    ansicht->SchliessenKnopf()->click();
    EXPECT_FALSE(ansicht->isVisible());
    EXPECT_EQ(fenster->focusWidget(), grid);
    EXPECT_NE(fenster->Marken().Lage(), nullptr);
}

// With a data dictionary, entity and item carry their names.
TEST_F(PruefAnsichtTest, EntityAndItemWithTheirDictionaryNames) {
    fenster->SetLexikon(std::make_shared<const TLexikon>(scratch.Write("lex.ads", LexikonDatei()),
                                                         PosixFileLayer()));
    Pruefe();
    const QModelIndex s31 = Regel("S31");
    EXPECT_EQ(Text(modell->index(0, TBefundModell::kEntitaet, s31)),
              QString::fromUtf8("000011  Kälbung"));
    EXPECT_EQ(Text(modell->index(0, TBefundModell::kItem, s31)), "800105  Nummer der Kalbung");
    fenster->SetLexikon(nullptr);
    EXPECT_EQ(Text(modell->index(0, TBefundModell::kItem, s31)), "800105");
}

// Enter (or a double click) on a finding shows its entity, line and cell; a
// finding of a line the viewer does not show says so.
TEST_F(PruefAnsichtTest, EnterOnAFindingGoesToItsCellOrSaysWhyNot) {
    Pruefe();
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    struct TFall {
        const char* regel;
        int n;
        int entitaet, col, row;  // col 0: the column stays as it was
        const char* meldung;
    } const faelle[] = {
        {"S14", 0, 0, 3, 4, ""},
        {"S31", 0, 0, 1, 2, ""},
        {"S30", 1, 2, 1, 1, ""},
        {"S30", 0, 0, 2, 3, ""},
        {"S15", 0, 0, 0, 5, ""},
        {"S13", 0, 1, 1, 2, ""},  // its entity has one field
        // Lines the grid does not show open in the file's lines (entity -1), at
        // their row.
        {"S11", 0, -1, 0, 8,
         "Zeile 8 der Datei zeigt das Raster nicht; sie steht in den Zeilen "
         "der Datei (Strg+L zurück zum Raster)."},
        {"S27", 0, -1, 0, 11, ""},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(std::string(f.regel) + " " + std::to_string(f.n));
        grid->SetCol(2);
        meldungen.clear();
        Waehle(f.regel, f.n);
        if (f.entitaet < 0) {
            TZeilenAnsicht* z = fenster->ZeilenGrid();
            ASSERT_TRUE(QTest::qWaitFor([z] { return z->Gezaehlt(); }, 20000));
            QCoreApplication::processEvents();
            EXPECT_TRUE(fenster->ZeilenAnsicht());
            EXPECT_TRUE(z->isVisible());
            EXPECT_EQ(z->Row(), f.row);
            // Once they show, a finding goes to its line there, unsaid.
            ASSERT_EQ(meldungen.size(), *f.meldung ? 1 : 0);
            if (*f.meldung) {
                EXPECT_EQ(meldungen.last().at(0).toString(), QString::fromUtf8(f.meldung));
            }
            EXPECT_EQ(fenster->focusWidget(), ansicht->Liste());
            continue;
        }
        EXPECT_TRUE(meldungen.isEmpty());
        EXPECT_EQ(fenster->AktEntitaet(), f.entitaet);
        EXPECT_EQ(TBaumModell::EntitaetVon(fenster->Felder()->currentIndex()), f.entitaet);
        EXPECT_EQ(grid->Row(), f.row);
        EXPECT_EQ(grid->Col(), f.col ? f.col : 2);
        // The pane keeps the keyboard, for the next finding.
        EXPECT_EQ(fenster->focusWidget(), ansicht->Liste());
    }

    // The line's findings tint its number and name themselves.
    TZeilenAnsicht* z = fenster->ZeilenGrid();
    EXPECT_TRUE(z->ToolTipText(QPoint(static_cast<int>(z->Layout().ColX(0)) + 3,
                                      static_cast<int>(z->Layout().RowY(11)) + 3))
                    .contains(QStringLiteral("Hinweis S27")));

    // A double click does the same.
    fenster->SetZeilenAnsicht(false);
    const QModelIndex s14 = modell->index(0, TBefundModell::kMeldung, Regel("S14"));
    fenster->Felder()->setCurrentIndex(fenster->Baum()->EntitaetsKnoten(1));
    ansicht->Liste()->scrollTo(s14);
    const QPoint p = ansicht->Liste()->visualRect(s14).center();
    // As a mouse sends it: a click, then the second press as a double click.
    QTest::mouseClick(ansicht->Liste()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(ansicht->Liste()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(ansicht->Liste()->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(fenster->AktEntitaet(), 0);
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(3, 4));
}

// A filter stays where it shows the finding's line and goes where it hides it.
TEST_F(PruefAnsichtTest, GoingToAFindingLiftsOnlyAFilterThatHidesIt) {
    Pruefe();
    ASSERT_TRUE(fenster->FilterHinzu(0, "i", false, false));  // Kiwi, Zwieb: value lines 3, 4
    ASSERT_TRUE(Fertig(*fenster));
    ASSERT_TRUE(fenster->Gefiltert());
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    Waehle("S14");
    EXPECT_TRUE(fenster->Gefiltert());
    EXPECT_EQ(grid->CellText(0, grid->Row()), "4");
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_TRUE(meldungen.isEmpty());

    Waehle("S31");
    EXPECT_FALSE(fenster->Gefiltert());
    EXPECT_EQ(grid->Row(), 2);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.last().at(0).toString(),
              QString::fromUtf8("Filter aufgehoben: er blendete Zeile 2 aus."));
}

// Entities with errors carry a mark; cells with findings are tinted by level
// and name them in their tooltip, also without "Werte aufbereiten".
TEST_F(PruefAnsichtTest, TreeAndCellMarks) {
    EXPECT_FALSE(Knoten(1, Qt::DecorationRole).isValid());
    Pruefe();
    EXPECT_FALSE(Knoten(0, Qt::DecorationRole).isValid());  // warnings and notes only
    EXPECT_TRUE(Knoten(1, Qt::DecorationRole).isValid());
    EXPECT_FALSE(Knoten(2, Qt::DecorationRole).isValid());  // notes only
    EXPECT_EQ(Knoten(1, Qt::ToolTipRole).toString(), "1 Fehler");
    EXPECT_EQ(Knoten(0, Qt::ToolTipRole).toString(), "");
    EXPECT_EQ(Knoten(2, Qt::ToolTipRole).toString(), "");

    ASSERT_FALSE(fenster->Aufbereitet());
    grid->SetCol(1);
    grid->SetRow(1);
    const QColor ohne = Grund(2, 1);
    const QColor kurz = Grund(3, 4);     // S14: 800107 missing, read with blanks
    const QColor warnung = Grund(1, 2);  // S31
    const QColor hinweis = Grund(2, 3);  // S30
    EXPECT_NE(warnung, ohne);
    EXPECT_NE(hinweis, ohne);
    EXPECT_EQ(kurz, warnung);
    EXPECT_NE(warnung, hinweis);
    EXPECT_EQ(Grund(3, 2), ohne);
    EXPECT_EQ(Tipp(3, 4),
              QString::fromUtf8("Warnung S14: Am Zeilenende fehlen 4 Zeichen: die Zeile wird "
                                "gelesen, als stünden dort Leerzeichen; meist hat der Absender "
                                "Leerzeichen am Ende weggelassen, nichts zu tun (Wertzeile mit 18 "
                                "statt 22 Zeichen)"));
    EXPECT_EQ(Tipp(2, 1), "");
    // A finding in no field: the row number says it.
    EXPECT_EQ(Tipp(0, 5),
              QString::fromUtf8("Warnung S15: Die Zeile ist länger als festgelegt: den Rest ab "
                                "Zeichen 23 zeigt der Betrachter nicht; beim Absender nachfragen, "
                                "was dort steht (Wertzeile mit 25 statt 22 Zeichen)"));
    EXPECT_NE(Grund(0, 5), Grund(0, 1));

    // With values prepared the value's own tooltip comes first.
    fenster->SetAufbereitet(true);
    EXPECT_EQ(Tipp(2, 3),
              QString::fromUtf8("Dem Absender unbekannt („|“)\nHinweis S30: Feld '800106' "
                                "ist leer, der Wert ist dem Absender unbekannt; nichts zu tun "
                                "(ganz mit '|' gefüllt)"));

    // The entity shown next is indexed when it is shown.
    fenster->Felder()->setCurrentIndex(fenster->Baum()->EntitaetsKnoten(2));
    EXPECT_NE(Grund(1, 1), ohne);
}

// Status D and F show in the row number, with or without a check.
TEST_F(PruefAnsichtTest, StatusDAndFMarkTheRowNumber) {
    grid->SetCol(1);
    grid->SetRow(1);
    const QColor normal = Grund(0, 1);
    EXPECT_NE(Grund(0, 2), normal);
    EXPECT_NE(Grund(0, 4), normal);
    EXPECT_NE(Grund(0, 2), Grund(0, 4));
    EXPECT_EQ(Grund(0, 3), normal);
    EXPECT_EQ(Tipp(0, 2), "Status D: zum Löschen gemeldet");
    EXPECT_EQ(Tipp(0, 4), "Status F: als fehlerhaft gemeldet");
    EXPECT_EQ(Tipp(0, 1), "");
    // A filter keeps each row's status with its line.
    ASSERT_TRUE(fenster->FilterHinzu(1, "apfel", false, false));  // value lines 2 and 4
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(Tipp(0, 1), "Status D: zum Löschen gemeldet");
    EXPECT_EQ(Tipp(0, 2), "Status F: als fehlerhaft gemeldet");
}

// Each format is what talvo-pruefen writes for the file.
TEST_F(PruefAnsichtTest, ReportSavesInEveryFormatAsTheCommandLineWritesIt) {
    Pruefe();
    const struct {
        TBerichtFormat format;
        const char* name;
        const char* cli;
    } formate[] = {{TBerichtFormat::Text, "b.txt", "text"},
                   {TBerichtFormat::Json, "b.json", "json"},
                   {TBerichtFormat::Sarif, "b.sarif", "sarif"},
                   {TBerichtFormat::Adis, "b.ads", "adis"}};
    for (const auto& f : formate) {
        SCOPED_TRACE(f.cli);
        const std::string ziel = scratch.Path() + '/' + f.name;
        EXPECT_EQ(fenster->SpeichereBericht(ziel, f.format), "");
        ASSERT_TRUE(Fertig(*fenster));
        std::ostringstream out, err;
        EXPECT_EQ(PruefenMain({"--format", f.cli, pfad}, out, err, PosixFileLayer()), 3);
        EXPECT_EQ(Inhalt(ziel), out.str());
    }
    const std::string text = Inhalt(scratch.Path() + "/b.txt");
    EXPECT_EQ(text.substr(0, text.find('\n')),
              pfad +
                  ":3:2: Hinweis[S25]: Diese Daten sind zum Löschen markiert: ein Import löscht "
                  "sie; prüfen, ob das gewollt ist (Wertzeile mit Status D)");
    const QJsonArray json =
        QJsonDocument::fromJson(QByteArray::fromStdString(Inhalt(scratch.Path() + "/b.json")))
            .array();
    ASSERT_EQ(json.size(), 1);
    EXPECT_EQ(json[0]["totals"].toObject(),
              QJsonObject({{"error", 2}, {"warning", 3}, {"note", 5}}));
    EXPECT_EQ(json[0]["rules"]["S30"].toInt(), 2);
    EXPECT_EQ(json[0]["findings"].toArray().size(), 10);

    // The open file is never written to.
    const QString nein = fenster->SpeichereBericht(pfad, TBerichtFormat::Adis);
    EXPECT_TRUE(nein.contains(QString::fromUtf8("ist die geprüfte Datei"))) << nein.toStdString();
    EXPECT_EQ(Inhalt(pfad), kDatei);
}

// The reply opened in the viewer: each flagged row says beside it, in the
// tooltip of its number and of its cells, what is wrong with it.
TEST_F(PruefAnsichtTest, ReplyShowsWhatIsWrongBesideEachRow) {
    Pruefe();
    const std::string antwort = scratch.Path() + "/antwort.ads";
    EXPECT_EQ(fenster->SpeichereBericht(antwort, TBerichtFormat::Adis), "");
    ASSERT_TRUE(Fertig(*fenster));
    fenster.reset();
    OeffnePfad(antwort);
    fenster->Felder()->setCurrentIndex(fenster->Baum()->EntitaetsKnoten(0));
    QCoreApplication::processEvents();
    // Lines 3, 5, 6 and 8 of the file, each with status F.
    ASSERT_EQ(grid->RowCount(), 5);
    const struct {
        int row;
        const char* text;
    } zeilen[] = {{1,
                   "S31 Im Wert von Feld '800105' steht ein Zeichen f\u00fcr \"unbekannt\": der "
                   "Wert ist wom\u00f6glich unvollst\u00e4ndig; beim Absender nachfragen "
                   "('|' mitten im Wert 'M|HRE')"},
                  {2, "S14 Am Zeilenende fehlen 4 Zeichen"},
                  {3, "S15 Die Zeile ist l\u00e4nger als festgelegt"},
                  {4,
                   "S11 Werte ohne zugeh\u00f6rige Beschreibung: der Betrachter zeigt sie nicht; "
                   "beim Absender nachfragen, wozu sie geh\u00f6ren (Wertzeile nach dem "
                   "Blockende \"Z\" in Zeile 7)"}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.row);
        const QString text = QString::fromUtf8(z.text);
        const QString nummer = Tipp(0, z.row);
        EXPECT_TRUE(nummer.startsWith(QStringLiteral("Status F: als fehlerhaft gemeldet\n")))
            << nummer.toStdString();
        EXPECT_TRUE(nummer.contains(text)) << nummer.toStdString();
        EXPECT_TRUE(Tipp(1, z.row).contains(text)) << Tipp(1, z.row).toStdString();
        EXPECT_FALSE(nummer.contains(u'^'));
    }
    EXPECT_FALSE(Tipp(0, 1).contains(QStringLiteral("S14")));
    // The status bar names the current row's first comment.
    grid->SetRow(2);
    EXPECT_TRUE(fenster->Ort().join(u' ').contains(QString::fromUtf8(zeilen[1].text)))
        << fenster->Ort().join(u' ').toStdString();
    // Checked in turn, the reply's flagged rows are S26 findings, and the
    // pane shows each with what the reply says of it.
    Pruefe();
    const QModelIndex s26 = Regel("S26");
    ASSERT_TRUE(s26.isValid());
    QStringList meldungen;
    for (int i = 0; i < modell->rowCount(s26); ++i)
        meldungen << Text(modell->index(i, TBefundModell::kMeldung, s26));
    for (const auto& z : zeilen)
        EXPECT_EQ(meldungen.filter(QString::fromUtf8(z.text)).size(), 1)
            << meldungen.join(u'\n').toStdString();
}

// "Speichern…" asks for the file; its ending chooses the format.
TEST_F(PruefAnsichtTest, SaveButtonAsksForTheFile) {
    Pruefe();
    const std::string ziel = scratch.Path() + "/antwort.json";
    TAntwort<QFileDialog> datei([&](QFileDialog* d) {
        EXPECT_EQ(d->nameFilters(), QStringList({"Text (*.txt)", "JSON (*.json)", "SARIF (*.sarif)",
                                                 "ADIS-Antwort (*.ads)"}));
        d->selectFile(QString::fromStdString(ziel));
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    ansicht->SpeichernKnopf()->click();
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(datei.seen, 1);
    EXPECT_TRUE(Inhalt(ziel).starts_with("[\n {\"file\": "));
    EXPECT_EQ(meldungen.last().at(0).toString(),
              QStringLiteral("Bericht gespeichert: %1").arg(QString::fromStdString(ziel)));
}

// Reading the file again drops the findings; a file changed since it was
// loaded is not checked.
TEST_F(PruefAnsichtTest, FindingsGoWithANewReadingAndAChangedFileIsNotChecked) {
    Pruefe();
    fenster->NeuLaden();
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_FALSE(ansicht->isVisible());
    EXPECT_EQ(fenster->Marken().Lage(), nullptr);
    EXPECT_FALSE(Knoten(0, Qt::DecorationRole).isValid());
    EXPECT_EQ(Tipp(3, 4), "");

    std::ofstream(pfad, std::ios::app) << "DH00004400800401030\r\n";
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    EXPECT_FALSE(fenster->Pruefen());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.last().at(0).toString().startsWith(
        QString::fromUtf8("Die Datei wurde nach dem Laden geändert")));
    EXPECT_FALSE(fenster->Arbeitet());
}

// Marks and status cost a paint nothing: a second paint of the same screen
// allocates as much with a finding in every cell and every row number tinted
// as before the check.
TEST_F(TFensterTest, MarksAddNoAllocationToAPaint) {
    std::string datei = "DH0000110080010104000800102040\r\n";
    for (int i = 0; i < 2000; ++i) datei += "VD000011||||1|34\r\n";
    Oeffne(datei);
    auto zaehle = [this] {
        QImage bild(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        grid->viewport()->render(&bild);
        const TZuweisungsZaehler zaehler;
        grid->viewport()->render(&bild);
        return zaehler.Anzahl();
    };
    const std::size_t vorher = zaehle();
    ASSERT_TRUE(fenster->Pruefen());
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(fenster->Marken().Zelle(5, 0), TStufe::Hinweis);
    EXPECT_EQ(fenster->Marken().Zelle(5, 1), TStufe::Warnung);
    EXPECT_EQ(zaehle(), vorher);
}

// The tree marks every entity with a Fehler, also where all its findings lie
// past what the check keeps of a rule: the first entity's 1,001 lines of
// another entity's number (S13) fill that rule, the second has only one.
TEST_F(TFensterTest, MarksEveryEntityWithAFehlerPastTheCap) {
    std::string datei = "DH00001100800101050\r\n";
    for (int i = 0; i < 1001; ++i) datei += "VN000099ABCDE\r\n";
    datei += "ZN\r\nDH00002200800201050\r\nVN000022ABCDE\r\nVN000099ABCDE\r\nZN\r\n";
    datei += "DH00003300800301050\r\nVN000033ABCDE\r\nZN\r\n";
    Oeffne(datei);
    ASSERT_TRUE(fenster->Pruefen());
    ASSERT_TRUE(Fertig(*fenster));
    ASSERT_GT(fenster->Marken().Lage()->befunde.Anzahl(TRegel::S13),
              fenster->Marken().Lage()->befunde.Befunde(TRegel::S13).size());
    EXPECT_EQ(fenster->Marken().Fehler(0), 1001u);
    EXPECT_EQ(fenster->Marken().Fehler(1), 1u);
    EXPECT_EQ(fenster->Marken().Fehler(2), 0u);
    EXPECT_FALSE(fenster->Marken().FehlerGekuerzt());
}

// A file of many lines, read back slowly once it is loaded.
class PruefAnsichtLangsam : public TFensterTest {
  protected:
    void SetUp() override {
        std::string datei = "DH00001100800101050\r\n";
        for (int i = 0; i < 100000; ++i) datei += "VN000011|1234\r\n";
        files.emplace(16 * 1024);
        Oeffne(datei, *files, "l.ads");
        files->onRead_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    }
};

TEST_F(PruefAnsichtLangsam, EscStopsTheCheck) {
    QSignalSpy meldungen(fenster.get(), &TTalvoBetrachter::Meldung);
    ASSERT_TRUE(fenster->Pruefen());
    EXPECT_TRUE(fenster->Arbeitet());
    // One thing at a time.
    EXPECT_FALSE(fenster->Pruefen());
    EXPECT_EQ(meldungen.last().at(0).toString(),
              QString::fromUtf8("Bitte warten: Prüfung läuft noch (Esc bricht ab)"));
    QTest::keyClick(grid, Qt::Key_Escape);
    ASSERT_TRUE(Fertig(*fenster));
    EXPECT_EQ(meldungen.last().at(0).toString(), QString::fromUtf8("Prüfung abgebrochen"));
    EXPECT_FALSE(fenster->PruefAnsicht()->isVisible());
    EXPECT_EQ(fenster->Marken().Lage(), nullptr);
}

TEST_F(PruefAnsichtLangsam, ClosingTheWindowStopsTheCheck) {
    ASSERT_TRUE(fenster->Pruefen());
    const int vorher = files->reads_;
    QPointer<TTalvoBetrachter> f = fenster.release();
    f->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }));
    // 100,000 lines are some 90 reads of 16 KiB.
    EXPECT_LT(files->reads_ - vorher, 40);
}

// The main window's F7 checks the viewer in front.
TEST(PruefAnsichtHaupt, F7ChecksTheViewerInFront) {
    TScratch scratch;
    const std::string pfad = scratch.Write("h.ads", kDatei);
    auto haupt = std::make_unique<THauptDlg>(std::vector<std::string>{pfad}, PosixFileLayer());
    haupt->showMaximized();
    haupt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
    ASSERT_EQ(haupt->Betrachter().size(), 1);
    TTalvoBetrachter* b = haupt->Betrachter().first();
    ASSERT_TRUE(Fertig(*b));
    EXPECT_TRUE(haupt->FilePruefenItem->isEnabled());
    b->AnzeigeGrid()->setFocus();
    QTest::keyClick(b->AnzeigeGrid(), Qt::Key_F7);
    ASSERT_TRUE(Fertig(*b));
    ASSERT_TRUE(b->PruefAnsicht()->isVisible());
    EXPECT_EQ(b->PruefAnsicht()->Modell()->rowCount(), 9);
    EXPECT_TRUE(
        haupt->statusBar()->currentMessage().startsWith(QString::fromUtf8("Prüfung: 2 Fehler")));
    // Going to a line the viewer does not show says so in the status bar.
    TPruefAnsicht* ansicht = b->PruefAnsicht();
    const QModelIndex s11 = ansicht->Modell()->index(0, 0);
    ansicht->Liste()->expand(s11);
    ansicht->Liste()->setCurrentIndex(ansicht->Modell()->index(0, 0, s11));
    QTest::keyClick(ansicht->Liste(), Qt::Key_Return);
    EXPECT_TRUE(haupt->statusBar()->currentMessage().startsWith(
        QString::fromUtf8("Zeile 8 der Datei zeigt das Raster nicht;")));
    // The menu's check follows the window into its lines, and Ctrl+L leaves them.
    EXPECT_TRUE(b->ZeilenAnsicht());
    EXPECT_TRUE(haupt->ViewZeilenItem->isChecked());
    QTest::keyClick(b->ZeilenGrid(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(b->ZeilenAnsicht());
    EXPECT_FALSE(haupt->ViewZeilenItem->isChecked());
    haupt.reset();
}

// The model as views see it, across new findings, a rule that lists only part
// of them, a dictionary and a character set.
TEST(BefundModell, PassesTheModelTesterAndSaysWhenARuleListsOnlyPart) {
    TBefundModell modell;
    QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(modell.rowCount(), 0);
    auto stand = std::make_shared<TBefundLage>(2);
    for (std::uint64_t zeile = 1; zeile <= 5; ++zeile) {
        TBefund b;
        b.Regel = TRegel::S14;
        b.Zeile = zeile;
        b.Ist = 10;
        b.Soll = 20;
        Melde(stand->befunde, b);
    }
    TBefund b;
    b.Regel = TRegel::S24;
    Melde(stand->befunde, b);
    modell.SetLage(stand);
    ASSERT_EQ(modell.rowCount(), 2);
    EXPECT_EQ(Text(modell.index(0, 0)),
              QString::fromUtf8("Warnung S14: Wertzeile kürzer als ihre Definition – 2 von 5 "
                                "Befunden aufgeführt"));
    EXPECT_EQ(modell.rowCount(modell.index(0, 0)), 2);
    EXPECT_EQ(modell.rowCount(modell.index(0, 1)), 0);
    // A finding of the whole file has no line.
    const QModelIndex s24 = modell.index(0, TBefundModell::kZeile, modell.index(1, 0));
    EXPECT_EQ(Text(s24), "");
    EXPECT_EQ(modell.Befund(s24)->Regel, TRegel::S24);
    EXPECT_EQ(modell.Befund(modell.index(1, 0)), nullptr);
    modell.SetZeichensatz(TZeichensatz::Utf8);
    modell.SetLexikon(std::make_shared<const TLexikon>());
    modell.SetLage(nullptr);
    EXPECT_EQ(modell.rowCount(), 0);
}

}  // namespace
