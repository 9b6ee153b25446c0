// The ADIS reply of talvo-pruefen: whatever a file's faults, the reply is
// itself a file the check finds no structural fault of its own in, every line
// it copies is shown by the reader under a definition, and the viewer shows
// each row's comment lines beside it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "Talvo_Befund.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_Pruefen.h"
#include "Talvo_Pruefung.h"
#include "Talvo_Sicht.h"
#include "TestFiles.h"

namespace {

using namespace std::string_literals;

// The options come in a fixed order: "--format adis", then the caller's own, then the path of the
// file. Exit codes 0 and 3 both pass, because the cases hold clean files as well as faulty ones;
// any other code fails the test and shows what went to err. The check is an EXPECT because gtest's
// ASSERT cannot be used in a function that returns a value.
std::string Antwort(const TScratch& s, const std::string& bytes,
                    std::vector<std::string> args = {}) {
    // The name is fixed because the reply quotes it: the header test expects 'f.ads' without the
    // directory of the scratch folder.
    const std::string datei = s.Write("f.ads", bytes);
    args.insert(args.begin(), {"--format", "adis"});
    args.push_back(datei);
    std::ostringstream out, err;
    const int exit = PruefenMain(args, out, err, PosixFileLayer());
    EXPECT_TRUE(exit == 0 || exit == 3) << err.str();
    return out.str();
}

// The reply's lines, split at its CR LF.
std::vector<std::string> Zeilen(const std::string& antwort) {
    std::vector<std::string> zeilen;
    // Text after the last CR LF is dropped silently, so a caller that must notice an unfinished
    // last line has to test the end of the reply itself, as the first test does before it calls
    // this.
    for (std::size_t von = 0; von < antwort.size();) {
        const std::size_t bis = antwort.find("\r\n", von);
        if (bis == std::string::npos) break;
        zeilen.push_back(antwort.substr(von, bis - von));
        von = bis + 2;
    }
    return zeilen;
}

// The reply without its first comment lines, which say what it is.
std::string Rumpf(const std::string& antwort) {
    // Each pass moves to the start of the next line, which needs every leading comment to end in
    // CR LF. The loop stops at the first line that is no comment, so the comments further down
    // under the copied lines stay in the result. A reply of comments only gives an empty string.
    std::size_t ab = 0;
    while (antwort.compare(ab, 3, "CF ") == 0) ab = antwort.find("\r\n", ab) + 2;
    return antwort.substr(ab);
}

// What the reader shows of a file: value lines, and which have comments.
struct TGezeigt final : TLeserZiel {
    // Entities and fields are ignored: the tests only ask which value lines arrive and whether
    // something is said about them.
    void Entitaet(std::string_view) override {}
    void Feld(const TAnzeigeObj&) override {}
    // The three vectors grow together, so one index means the same value line in all of them. The
    // text is copied into a string of its own, because a view does not keep its characters alive.
    void Wertzeile(std::string_view z, std::uint64_t, std::uint64_t nr) override {
        zeilen.emplace_back(z);
        nummern.push_back(nr);
        kommentiert.push_back(false);
    }
    void Kommentar(std::uint64_t) override {
        // A comment counts for the value line reported last. One that arrives before any value
        // line fails here, and the return keeps back() from being called on an empty vector, which
        // is undefined.
        ASSERT_FALSE(kommentiert.empty());
        kommentiert.back() = true;
    }
    std::vector<std::string> zeilen;
    std::vector<std::uint64_t> nummern;
    std::vector<bool> kommentiert;
};

// Rules about where a line stands, how the file ends or its bytes: none of
// them may come from the reply itself.
const std::set<TRegel> kAufbau = {TRegel::S01, TRegel::S03, TRegel::S10, TRegel::S11,
                                  TRegel::S12, TRegel::S17, TRegel::S18, TRegel::S19,
                                  TRegel::S20, TRegel::S21, TRegel::S29};

// Every case goes through the same three steps: the bytes of the reply are checked directly, then
// the reply is checked like a file somebody sent, then it is read as the viewer reads it. A new
// kind of fault only needs a new row in the table.
TEST(Antwort, ReplyHasNoFaultOfItsOwnAndShowsEveryCopiedLine) {
    // One field five characters wide: after "DH" come the entity 000011, the item 00800105, the
    // width 05 and the 2 decimal places. A full value line therefore has 2 + 6 + 5 = 13
    // characters, as VN000011ABCDE has, and VN000011ABC is two short.
    const std::string def = "DH00001100800105052\r\n";
    // The literals that contain a NUL carry the s suffix or are appended to def in pieces only
    // where the text before the NUL is what counts; args are handed to the checker between the
    // format and the path.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> args;
    } faelle[] = {
        {"line after Z", def + "VN000011ABCDE\r\nZN\r\nVN000011ABC\r\nVN000011ABCDE\r\n", {}},
        {"line after Z of another entity", def + "VN000011ABCDE\r\nZN\r\nVN000021ABCDE\r\n", {}},
        {"lines before the first DH",
         "VN000011ABCDE\r\nVN000011ABCDEFG\r\nVN000031X\r\n" + def + "VN000011ABC\r\nZN\r\n",
         {}},
        {"line after DN", "DN00001100800105052\r\nVN000011ABCDE\r\nZN\r\n", {}},
        {"line after DN of another entity", "DN00002200800105052\r\nVN000011ABCDE\r\nZN\r\n", {}},
        {"unknown status", def + "VX000011ABCDE\r\nVN000011ABCDE\r\nZN\r\n", {}},
        {"status only", def + "V\r\nVN000011ABC\r\nZN\r\n", {}},
        {"trailing lone LF", def + "VN000011ABC\r\nZN\r\n\n", {}},
        {"trailing lone LF and text", def + "VN000011ABC\r\nZN\r\n\nVN000011ABCDE", {}},
        {"embedded LF", def + "VN000011AB\nDE\r\nVN000011\nABCDE\r\nZN\r\n", {}},
        {"LF line ends read without --lf", def + "VN000011ABC\nVN000011ABCDE\nZN\n", {}},
        {"LF line ends with --lf", "DH00001100800105052\nVN000011ABC\nZN\n", {"--lf"}},
        {"definition with a cut group", "DH0000110080010505200800\r\nVN000011ABCDE\r\nZN\r\n", {}},
        {"bad definitions",
         def + "VN000011ABCDE\r\nDN00001200800105X5200800105052\r\nVN000012ABCDE\r\n"
               "DS00001300800105052\r\nVN000012ABC\r\nZN\r\n",
         {}},
        {"unknown line types", def + "XN000011ABCDE\r\n VN000011ABC\r\nVN000011ABC\r\nZH\r\n", {}},
        {"stray Z, E and C lines", def + "VN000011A|CDE\r\nZN\r\nZN\r\nEH\r\nCN\x00\r\n"s, {}},
        {"other entity, too long, NUL",
         def + "VN000099ABCDE\r\nVN000011ABCDEFG\r\nVN000011AB\x00"
               "DE\r\nZN\r\n",
         {}},
        {"no end", def + "VN000011ABC", {}},
        {"Ctrl-Z in a line",
         def + "VN000011ABC\x1A"
               "DE\r\nZN\r\n",
         {}},
        {"CR only", def + "VN000011ABC\rZN\r", {}},
        {"cut by --max", def + "VN000011A\r\nVN000011B\r\nZN\r\nVN000011C\r\n", {"--max", "1"}},
        {"clean", def + "VN000011ABCDE\r\nZN\r\n", {}},
        {"no entity", "CN nur ein Kommentar\r\n", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TScratch s;
        const std::string antwort = Antwort(s, f.bytes, f.args);
        // CR LF throughout, nothing that ends a line or the file otherwise.
        for (std::size_t i = 0; i < antwort.size(); ++i) {
            // A CR as the very last byte fails as well, since substr then returns one character
            // only. Together with the test of LF below, this admits the two bytes only as a pair.
            if (antwort[i] == '\r') {
                EXPECT_EQ(antwort.substr(i, 2), "\r\n") << i;
            }
            if (antwort[i] == '\n') {
                EXPECT_TRUE(i > 0 && antwort[i - 1] == '\r') << i;
            }
            // Ctrl-Z must not be copied raw, although one of the cases has it in the middle of a
            // value line.
            EXPECT_NE(antwort[i], '\x1A') << i;
        }
        // This has to stop the case: Zeilen would lose an unfinished last line, and zeilen.back()
        // below needs at least one line.
        ASSERT_TRUE(antwort.ends_with("\r\n")) << antwort;
        const std::vector<std::string> zeilen = Zeilen(antwort);
        // A definition is searched with the line end before it, as the reply opens with its
        // comments. Replies without a block, such as the one for a clean file, need no closing ZN.
        const bool bloecke = antwort.find("\r\nDH") != std::string::npos;
        if (bloecke) {
            EXPECT_EQ(zeilen.back(), "ZN");
        }

        // Its own check finds the faults of the copied lines at most.
        const std::string pfad = s.Write("antwort.ads", antwort);
        // The reply is checked without options, so its line ends have to suit the default even
        // where the file itself was read with --lf.
        TBefundSammlung befunde;
        PruefeAdis(pfad, PosixFileLayer(), befunde);
        for (const TBefund& b : befunde.Befunde()) {
            // Hints are let through; the rules below hold for the stronger findings.
            if (RegelInfo(b.Regel).Stufe == TStufe::Hinweis) continue;
            SCOPED_TRACE(std::string(RegelInfo(b.Regel).Id) + " line " + std::to_string(b.Zeile));
            if (b.Regel == TRegel::S24) {
                EXPECT_FALSE(bloecke);  // a reply that copies no line has no entity
                continue;
            }
            EXPECT_FALSE(kAufbau.contains(b.Regel)) << antwort;
            // Line numbers count from 1, so both bounds must hold before the line is looked up at
            // b.Zeile - 1. A finding without a line in the reply ends the test here.
            ASSERT_GE(b.Zeile, 1u);
            ASSERT_LE(b.Zeile, zeilen.size());
            const std::string& zeile = zeilen[b.Zeile - 1];
            // Only a definition or a copied value line may carry a finding. One on a CF or ZN line
            // would be a fault that the reply brought in itself.
            EXPECT_TRUE(zeile.starts_with("DH") ||
                        (zeile.size() >= 2 && zeile[0] == 'V' && zeile[1] == 'F'))
                << zeile;
        }

        // The reader shows every value line of the reply, each followed by
        // what is wrong with it.
        TGezeigt gezeigt;
        LiesAdis(pfad, gezeigt, PosixFileLayer());
        std::vector<std::uint64_t> wertzeilen;
        // The index counts from 0 and the reader's numbers from 1, hence the + 1.
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].starts_with("V")) wertzeilen.push_back(i + 1);
        // Comparing line numbers instead of texts shows a lost, doubled or reordered line even
        // where two copied lines read the same.
        EXPECT_EQ(gezeigt.nummern, wertzeilen) << antwort;
        for (std::size_t i = 0; i < gezeigt.zeilen.size(); ++i) {
            // The second character becomes F whatever status was sent: VN000011ABCDE and
            // VX000011ABCDE both come back as VF000011ABCDE.
            EXPECT_EQ(gezeigt.zeilen[i].substr(0, 2), "VF");
            EXPECT_TRUE(gezeigt.kommentiert[i]) << gezeigt.zeilen[i];
        }
    }
}

// The words at the top say what the reply is, how to read it and what to do.
TEST(Antwort, HeaderSaysWhatTheReplyIsAndWhatToDo) {
    TScratch s;
    // The whole reply is compared, so a change of wording has to be made here too. The value line
    // has 11 of 13 characters; "CF" and nine blanks fill columns 1 to 11, which puts the two ^
    // under the missing columns 12 and 13. Some literals are cut right after a byte such as \xFC,
    // because a following letter like f would be read as another hex digit.
    EXPECT_EQ(Antwort(s, "DH00001100800105052\r\nVN000011ABC\r\nZN\r\n\n"),
              "CF Antwort von Talvo auf die Datei 'f.ads': keine Fehler, aber 1 Warnung "
              "gefunden.\r\n"
              "CF So lesen Sie diese Antwort: Unten stehen die Zeilen Ihrer Datei, die nicht "
              "stimmen, jede unter der Zeile, die ihre Felder beschreibt (an zweiter Stelle "
              "steht dann ein F).\r\n"
              "CF Unter jeder Zeile steht, was nicht stimmt; das Zeichen ^ zeigt auf die "
              "Stelle, die Regel (etwa S14) steht davor.\r\n"
              "CF Was die ganze Datei oder eine Zeile ohne Daten betrifft, steht gleich hier "
              "oben, mit der Nummer der Zeile in Ihrer Datei.\r\n"
              "CF Bitte berichtigen Sie die Stellen in Ihrer Datei (nicht in dieser Antwort) "
              "und senden Sie die ganze Datei dann neu. Fehler verhindern das Einlesen, "
              "Warnungen sollten Sie pr\xFC"
              "fen.\r\n"
              "DH00001100800105052\r\n"
              "VF000011ABC\r\n"
              "CF         ^^ S14 Am Zeilenende fehlen 2 Zeichen: die Zeile wird gelesen, als "
              "st\xFCnden dort Leerzeichen; meist hat der Absender Leerzeichen am Ende "
              "weggelassen, nichts zu tun (Wertzeile mit 11 statt 13 Zeichen)\r\n"
              "ZN\r\n");
    // With nothing to report, the reply is a single comment line, without a definition and without
    // ZN.
    EXPECT_EQ(Antwort(s, "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n"),
              "CF Antwort von Talvo auf die Datei 'f.ads': keine Fehler und keine Warnungen "
              "gefunden. Die Datei kann so bleiben.\r\n");
}

// Where a value line goes that stands outside any block.
TEST(Antwort, LinesOutsideBlocksGoUnderADefinition) {
    const std::string def = "DH00001100800105052\r\n";
    // The made definition has one field as wide as the values: ABCDEFG has seven characters, so
    // DH00001100000001070 gives item 00000001 the width 07 and no decimal places. The other rows
    // reuse the definition that the file itself has.
    const struct {
        const char* name;
        std::string bytes;
        std::string rumpf;
    } faelle[] = {
        {"after Z: the block Z closed", def + "VN000011ABCDE\r\nZN\r\nVN000011FGHIJ\r\n",
         def + "VF000011FGHIJ\r\n"
               "CF S11 Werte ohne zugeh\xF6rige Beschreibung: der Betrachter zeigt sie nicht; "
               "beim Absender nachfragen, wozu sie geh\xF6ren (Wertzeile nach dem Blockende "
               "\"Z\" in Zeile 3)\r\nZN\r\n"},
        {"before the first DH: a definition of its number made for it",
         "VN000011ABCDEFG\r\n" + def + "ZN\r\n",
         "DH00001100000001070\r\n"
         "VF000011ABCDEFG\r\n"
         "CF S10 Werte ohne zugeh\xF6rige Beschreibung: der Betrachter zeigt sie nicht; beim "
         "Absender nachfragen, wozu sie geh\xF6ren (Wertzeile vor der ersten Definition "
         "\"DH\")\r\n"
         "ZN\r\n"},
        {"after DN: that DN as DH", "DN00001100800105052\r\nVN000011ABCDE\r\nZN\r\n",
         def + "VF000011ABCDE\r\n"
               "CF S12 Werte ohne zugeh\xF6rige Beschreibung: der Betrachter zeigt sie nicht; "
               "beim Absender nachfragen, wozu sie geh\xF6ren (Wertzeile nach \"DN\" in Zeile "
               "1, das ohne \"DH\" keinen Block \xF6"
               "ffnet)\r\nZN\r\n"},
        {"unknown status: under its definition", def + "VX000011ABCDE\r\nZN\r\n",
         def + "VF000011ABCDE\r\n"
               "CF^ S02 Die Zeile ist mit einem unbekannten Status gekennzeichnet; beim Absender "
               "nachfragen (Statuszeichen 'X' gibt es in ADIS nicht, erwartet H, N, S, F oder "
               "D)\r\n"
               "ZN\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TScratch s;
        EXPECT_EQ(Rumpf(Antwort(s, f.bytes)), f.rumpf);
    }
}

// The model keeps where a value line's comments are and reads them back; the
// view gives them without their marks.
TEST(Antwort, ViewGivesTheCommentsOfARow) {
    TScratch s;
    // Only CF lines directly after a value line belong to it. Those before and after the
    // definition belong to no row, and the CN line ends the run, so "CF nach CN" does not count
    // for the second row.
    const std::string pfad = s.Write("a.ads",
                                     "CF Kopf\r\n"
                                     "DH00001100800105052\r\n"
                                     "CF nach der Definition\r\n"
                                     "VF000011ABC\r\n"
                                     "CF         ^^ S14 zu kurz\r\n"
                                     "CF Spalte 9: S22 NUL\r\n"
                                     "VN000011ABCDE\r\n"
                                     "CN kein CF\r\n"
                                     "CF nach CN\r\n"
                                     "VF000011\xE4"
                                     "BCDE\r\n"
                                     "CF    ^ S31 \xC4rger\r\n"
                                     "ZN\r\n");
    TAdisModell modell;
    modell.Lies(pfad, PosixFileLayer());
    ASSERT_EQ(modell.Anzahl(), 1u);
    const TEntitaet& e = modell.Entitaet(0);
    ASSERT_EQ(modell.Zeilen(0), 3u);
    // The model returns what follows "CF" unchanged, leading blanks and ^ included, because the
    // place of the marks depends on them.
    EXPECT_EQ(modell.Kommentare(*modell.Leser(), e, 0),
              (std::vector<std::string>{"         ^^ S14 zu kurz", " Spalte 9: S22 NUL"}));
    EXPECT_TRUE(modell.Kommentare(*modell.Leser(), e, 1).empty());
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.Zeige(0);
    // The view drops the blanks and the marks and puts one comment on each line.
    EXPECT_EQ(sicht.Kommentar(0), QStringLiteral("S14 zu kurz\nSpalte 9: S22 NUL"));
    EXPECT_EQ(sicht.Kommentar(1), QString());
    EXPECT_EQ(sicht.Kommentar(2), QStringLiteral("S31 \u00c4rger"));
    // The entity has rows 0 to 2; a row past the end gives an empty text.
    EXPECT_EQ(sicht.Kommentar(3), QString());
    // The place text has room for the first comment only and counts the others: two comments give
    // "und 1 weitere".
    EXPECT_TRUE(sicht.Ort(0, -1).contains(QStringLiteral("S14 zu kurz (und 1 weitere)")));
    EXPECT_TRUE(sicht.Ort(2, -1).contains(QStringLiteral("S31 \u00c4rger")));
}

}  // namespace
